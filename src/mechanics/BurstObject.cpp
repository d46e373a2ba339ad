/*
 * Returns a burst to its resting state after a delay: the particle objects go back to one shared
 * local position, then the main object is deactivated. Null references are skipped, so a partly
 * filled setup still resets.
 */
#include "casualkit/mechanics/BurstObject.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {

// Each call starts its own routine with its own delay; a later call does not replace an earlier
// wait.
void BurstObject::ResetObjects(float delay) {
    StartRoutine(ResetCR(delay));
}

Routine BurstObject::ResetCR(float delay) {
    co_await WaitForSeconds{delay};
    for (const Ref<SceneObject>& entry : particleObjects) {
        if (SceneObject* object = entry.Get()) {
            object->GetTransform().SetLocalPosition(resetPosition);
        }
    }
    if (SceneObject* burst = mainBurstObject.Get()) {
        burst->SetActive(false);
    }
}

void BurstObject::Describe(TypeBuilder<BurstObject>& type) {
    type.Doc("Resets a burst's particle objects and hides it after a delay.");
    type.Field("mainBurstObject", &BurstObject::mainBurstObject).Doc("The burst, hidden by the reset.");
    type.Field("particleObjects", &BurstObject::particleObjects).Doc("Objects put back at resetPosition.");
    type.Field("resetPosition", &BurstObject::resetPosition).Doc("Local position the objects go back to.");
    type.Operation("ResetObjects", &BurstObject::ResetObjects);
}

}  // namespace ck
