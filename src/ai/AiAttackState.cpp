/*
 * Runs attacks through one gate, canAttack, shared by the controller, the update and the cooldown
 * routine. The controller's tick calls the update: an open gate is shut, the routine started and
 * the event fired, and a later update that finds it shut hands the agent to Follow. The routine
 * reopens the gate after the delay.
 */
#include "casualkit/ai/AiAttackState.h"

#include "casualkit/ai/AiController.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"

namespace ck {

void AiAttackState::OnStateEnter() {
    if (AiController* controller = aiController.Get(); controller != nullptr && !canAttack) {
        controller->ChangeAiState(AiState::Follow);
    }
}

void AiAttackState::OnStateUpdate() {
    if (canAttack) {
        // The cooldown closes the gate before the attack's own actions run, so an action that asks
        // for another attack is refused.
        canAttack = false;
        m_cooldown = StartRoutine(CooldownCR());
        onAttack.Invoke();
    } else if (AiController* controller = aiController.Get()) {
        controller->ChangeAiState(AiState::Follow);
    }
}

void AiAttackState::OnEnable() {
    // A nonzero id whose routine no longer runs means the cooldown finished or was cut off, so
    // opening the gate suits both. With id 0 no cooldown was started, and a canAttack switched off
    // in data stays off.
    if (m_cooldown != 0 && !GetEngine().Routines().IsRunning(m_cooldown)) {
        m_cooldown = 0;
        canAttack = true;
    }
}

Routine AiAttackState::CooldownCR() {
    canAttack = false;
    co_await WaitForSeconds{attackCooldown};
    canAttack = true;
}

void AiAttackState::Describe(TypeBuilder<AiAttackState>& type) {
    type.Base<AiFSMState>();
    type.Doc("An AI agent's attack: one attack event, then a cooldown.");
    type.Field("attackCooldown", &AiAttackState::attackCooldown)
        .Unit("s")
        .Min(0)
        .Doc("Seconds after an attack before the next one can start. Default 5.");
    type.Field("onAttack", &AiAttackState::onAttack).Doc("Runs once per attack.");
    type.Field("canAttack", &AiAttackState::canAttack).Doc("Whether an attack can start now. Default on.");
}

}  // namespace ck
