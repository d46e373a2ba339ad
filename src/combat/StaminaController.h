#pragma once

#include "casualkit/combat/ResourceController.h"
#include "casualkit/engine/data/ActionList.h"

namespace ck {

/// A resource that drains while in use and refills otherwise, on every physics tick. Its reactions
/// and the display update run on every tick, also while the value stays at 0 or at full; the value
/// events of the base are not checked on these ticks.
class StaminaController : public ResourceController {
public:
    // Designer fields: documented in Describe (StaminaController.cpp).
    float useRate = 1;
    float regenRate = 1;
    ActionList<> onUseStamina;
    ActionList<> onStaminaEmpty;
    ActionList<> onRegenStamina;
    bool isInUse = false;

    void StartUseStamina() { isInUse = true; }
    void StopUseStamina() { isInUse = false; }

    static void Describe(TypeBuilder<StaminaController>& type);

protected:
    void OnPhysicsTick() override;
};

}  // namespace ck
