/*
 * Passes a fixed amount of damage to a target through the IDamageable interface, so it needs no
 * knowledge of which component takes the hit. A call ends in one of three ways: an error for a
 * null target, one TakeDamage, or an error naming the target without a damageable.
 */
#include "casualkit/combat/ObjectDamager.h"

#include "casualkit/combat/IDamageable.h"
#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

namespace ck {

void ObjectDamager::DealDamage(SceneObject* targetObj) {
    if (targetObj == nullptr) {
        // With no target to name, the message gives this component's own object instead.
        Log::Error("ObjectDamager on {0}: DealDamage needs a target object", GetObject().Path());
        return;
    }
    if (auto* damageable = GameUtilities::GetComponentInTarget<IDamageable>(*targetObj)) {
        damageable->TakeDamage(static_cast<float>(damageValue));
        return;
    }
    Log::Error("No damage interface found in {0}", targetObj->Name());
}

void ObjectDamager::Describe(TypeBuilder<ObjectDamager>& type) {
    type.Doc("Deals damage to a touched object's health (on it, below it or above it).");
    type.Field("damageValue", &ObjectDamager::damageValue).Doc("Damage dealt. Default 1.");
    type.Operation("DealDamage", &ObjectDamager::DealDamage);
}

}  // namespace ck
