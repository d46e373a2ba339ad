#include "casualkit/combat/HealthController.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

// The value events and the display are handled inside AdjustValue, before onDamaged runs. A
// negative dmg heals: at 3 of 10, ResetHp passes -10, and 13 is clamped to 10.
void HealthController::TakeDamage(float dmg) {
    AdjustValue(-dmg);
    onDamaged.Invoke(currVal);
}

void HealthController::Describe(TypeBuilder<HealthController>& type) {
    type.Base<ResourceController>();
    type.Doc("Health: a resource that damage drains.");
    type.Field("onDamaged", &HealthController::onDamaged)
        .Doc("Run with the new value after every damage or heal.");
    type.Operation("TakeDamage", &HealthController::TakeDamage);
    type.Operation("ResetHp", &HealthController::ResetHp);
}

}  // namespace ck
