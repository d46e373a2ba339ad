/*
 * Passes speed changes on to the ObjectMoveToRotation held in rotObj. The operations fetch it
 * through Target(), which logs an error when it is missing, and then leave things as they are. A
 * temporary change sets the speed at once and starts a routine that resets it after a wait.
 */
#include "casualkit/behaviours/ObjectRotUtility.h"

#include "casualkit/behaviours/NumberPair.h"
#include "casualkit/behaviours/ObjectMoveToRotation.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"

namespace ck {

ObjectMoveToRotation* ObjectRotUtility::Target() const {
    ObjectMoveToRotation* target = rotObj.Get();
    if (target == nullptr) {
        Log::Error("ObjectRotUtility: rotObj of {0} is not set", Name());
    }
    return target;
}

void ObjectRotUtility::ResetSpeed() {
    if (ObjectMoveToRotation* target = Target()) {
        target->ResetMoveSpeed();
    }
}

void ObjectRotUtility::ChangeSpeedX(float newSpeed) {
    if (ObjectMoveToRotation* target = Target()) {
        target->AdjustMoveSpeedX(newSpeed);
    }
}

void ObjectRotUtility::ChangeSpeedTemporarily(const std::string& speedData) {
    const std::optional<Vec2> data = ReadNumberPair(speedData);
    if (!data) {
        Log::Error(
            "ObjectRotUtility: ChangeSpeedTemporarily on {0} needs a speed and seconds separated by a "
            "space, got \"{1}\"",
            Name(), speedData);
        return;
    }
    // "8 2.5" sets the x speed to 8 now and resets the speed 2.5 seconds later. Without a mover no
    // routine is started.
    if (ObjectMoveToRotation* target = Target()) {
        target->AdjustMoveSpeedX(data->x);
        StartRoutine(ResetLaterCR(data->y));
    }
}

Routine ObjectRotUtility::ResetLaterCR(float duration) {
    // After the wait the mover is fetched with rotObj.Get(), not Target(), so one that has gone
    // logs no error.
    co_await WaitForSeconds{duration};
    // The mover may have gone in the meantime.
    if (ObjectMoveToRotation* target = rotObj.Get()) {
        // This is the mover's own reset; the speed in force before the change was not kept.
        target->ResetMoveSpeed();
    }
}

void ObjectRotUtility::Describe(TypeBuilder<ObjectRotUtility>& type) {
    type.Doc("Designer-wired speed changes for a mover along its facing.");
    type.Field("rotObj", &ObjectRotUtility::rotObj).Doc("The mover whose speed is changed.");
    type.Operation("ResetSpeed", &ObjectRotUtility::ResetSpeed);
    type.Operation("ChangeSpeedX", &ObjectRotUtility::ChangeSpeedX);
    type.Operation("ChangeSpeedTemporarily", &ObjectRotUtility::ChangeSpeedTemporarily,
                   "\"speed seconds\": sets the x speed, then resets the speed after the seconds.");
}

}  // namespace ck
