#pragma once

#include "casualkit/combat/IDamageable.h"
#include "casualkit/combat/ResourceController.h"
#include "casualkit/engine/data/ActionList.h"

namespace ck {

/// Reactions taking the new health value.
using HealthEvent = ActionList<float>;

/// A resource that damage drains.
class HealthController : public ResourceController, public IDamageable {
public:
    // Designer fields: documented in Describe (HealthController.cpp).
    HealthEvent onDamaged;

    /// AdjustValue(-dmg), then onDamaged with the new value (also when it did not change).
    void TakeDamage(float dmg) override;
    /// Heals to full through TakeDamage(-maxVal).
    void ResetHp() { TakeDamage(-maxVal); }

    static void Describe(TypeBuilder<HealthController>& type);
};

}  // namespace ck
