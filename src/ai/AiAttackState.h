#pragma once

#include "casualkit/ai/AiFSMState.h"
#include "casualkit/engine/data/ActionList.h"

namespace ck {

/// The attack behaviour: entering Attack fires `onAttack` once and starts a cooldown; on the next
/// frame the agent goes back to following. An attack asked for during the cooldown is refused.
class AiAttackState : public AiFSMState {
public:
    // Designer fields: documented in Describe (AiAttackState.cpp).
    float attackCooldown = 5;
    ActionList<> onAttack;
    bool canAttack = true;

    bool CanAttack() const { return canAttack; }

    /// Back to Follow at once when the cooldown still runs.
    void OnStateEnter() override;
    /// Attacks when ready, otherwise sends the agent back to Follow.
    void OnStateUpdate() override;

    static void Describe(TypeBuilder<AiAttackState>& type);

protected:
    /// A cooldown cut short by deactivating the object reopens the attack.
    void OnEnable() override;

private:
    Routine CooldownCR();

    RoutineId m_cooldown = 0;
};

}  // namespace ck
