/*
 * Moves the stamina value a little on each physics step, down while isInUse is set and up
 * otherwise, then runs one matching reaction and updates the display. It goes through SetCurrVal,
 * not AdjustValue, so the value events of the base class do not run here.
 */
#include "casualkit/combat/StaminaController.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void StaminaController::OnPhysicsTick() {
    if (isInUse) {
        // Scaling by the step length makes the rate per second: useRate 5 with a step of 0.02 s
        // takes 0.1.
        SetCurrVal(currVal - useRate * Time::FixedDelta());
        // Clamping stops the value at exactly 0, so the step that uses up the last stamina already
        // counts as empty.
        if (currVal > 0) {
            onUseStamina.Invoke();
        } else {
            onStaminaEmpty.Invoke();
        }
    } else {
        SetCurrVal(currVal + regenRate * Time::FixedDelta());
        onRegenStamina.Invoke();
    }
    // Called after the reactions, so a change they make to the value is shown in the same step.
    ShowValue();
}

void StaminaController::Describe(TypeBuilder<StaminaController>& type) {
    type.Base<ResourceController>();
    type.Doc("Stamina: drains while in use, refills otherwise, on every physics step.");
    type.Field("useRate", &StaminaController::useRate).Unit("1/s").Doc("Drain per second in use. Default 1.");
    type.Field("regenRate", &StaminaController::regenRate)
        .Unit("1/s")
        .Doc("Refill per second while not in use. Default 1.");
    type.Field("onUseStamina", &StaminaController::onUseStamina)
        .Doc("Run on every physics step in use while some stamina is left.");
    type.Field("onStaminaEmpty", &StaminaController::onStaminaEmpty)
        .Doc("Run on every physics step in use once the stamina is 0.");
    type.Field("onRegenStamina", &StaminaController::onRegenStamina)
        .Doc("Run on every physics step while not in use.");
    type.Field("isInUse", &StaminaController::isInUse).Doc("The stamina is being used. Default false.");
    type.Operation("StartUseStamina", &StaminaController::StartUseStamina);
    type.Operation("StopUseStamina", &StaminaController::StopUseStamina);
}

}  // namespace ck
