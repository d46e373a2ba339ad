/*
 * Runs a timed sequence on its object: start actions, a wait, end actions, then delayed
 * destruction. The caller chooses the wait, while destroyDelay sets how long the object outlives
 * its effect.
 */
#include "casualkit/mechanics/CollidedObjects.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"

namespace ck {

void CollidedObjects::ApplyEffect(float delay) {
    onEffectStart.Invoke();
    StartRoutine(EffectCR(delay));
}

Routine CollidedObjects::EffectCR(float delay) {
    co_await WaitForSeconds{delay};
    onEffectUsed.Invoke();
    // The two delays add up: ApplyEffect(2) with the default destroyDelay runs onEffectUsed at 2
    // seconds and removes the object at about 3.
    GetEngine().Destroy(GetObject(), destroyDelay);
}

void CollidedObjects::Describe(TypeBuilder<CollidedObjects>& type) {
    type.Doc("A delayed one-shot effect that removes its object afterwards.");
    type.Field("destroyDelay", &CollidedObjects::destroyDelay)
        .Unit("s")
        .Doc("Seconds from onEffectUsed to the object's removal. Default 1.");
    type.Field("onEffectUsed", &CollidedObjects::onEffectUsed).Doc("Run when the effect's delay is over.");
    type.Field("onEffectStart", &CollidedObjects::onEffectStart).Doc("Run when the effect is applied.");
    type.Field("collided", &CollidedObjects::collided).Doc("Objects the effect concerns.");
    type.Operation("ApplyEffect", &CollidedObjects::ApplyEffect);
}

}  // namespace ck
