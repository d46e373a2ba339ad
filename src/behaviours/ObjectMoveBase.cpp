/*
 * Maintains the speed in force and the `canMove` gate; apart from ForcePosition's slide, nothing
 * here moves the object, so the movement itself is left to derived classes. Setting, incrementing
 * and resetting all write `currMoveSpeed`, and only increments are bounded. A stun changes both:
 * it zeroes the speed and closes the gate, and its routine reopens the gate without restoring the
 * speed.
 */
#include "casualkit/behaviours/ObjectMoveBase.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"

namespace ck {
namespace {
constexpr float kForcePositionSeconds = 0.1f;
}  // namespace

// Parses the text, then goes through the virtual vector form, so an override of that form also
// serves text calls.
void ObjectMoveBase::AdjustMoveSpeed(const std::string& newMoveSpeed) {
    AdjustMoveSpeed(GameUtilities::StringToVector3(newMoveSpeed));
}

void ObjectMoveBase::AdjustMoveSpeed(const Vec3& newMoveSpeed) {
    currMoveSpeed = newMoveSpeed;
}

void ObjectMoveBase::IncrementMoveSpeed(const Vec3& delta) {
    currMoveSpeed += delta;
    // A zero maximum is the designer's way of saying "no bounds". Where a minimum lies above its
    // maximum, the maximum wins whichever side the speed is on: taking the lower of the two as the
    // minimum makes every value of that axis clamp to the maximum.
    if (glm::length(maxMoveSpeed) > 0) {
        // Any non-zero maximum bounds all three axes: with a minimum of (0, 0, 0) and a maximum of
        // (5, 0, 0), a speed of (7, 2, 0) becomes (5, 0, 0).
        currMoveSpeed =
            MathUtility::ClampVector3(glm::min(minMoveSpeed, maxMoveSpeed), maxMoveSpeed, currMoveSpeed);
    }
}

void ObjectMoveBase::IncrementMoveSpeed(const std::string& delta) {
    IncrementMoveSpeed(GameUtilities::StringToVector3(delta));
}

void ObjectMoveBase::UseAltSpeed() {
    // `forceAltSpeed` is untouched, so with it off the next ResetMoveSpeed goes back to
    // `moveSpeed`.
    currMoveSpeed = altSpeed;
}

void ObjectMoveBase::ResetMoveSpeed() {
    currMoveSpeed = forceAltSpeed ? altSpeed : moveSpeed;
}

void ObjectMoveBase::SetUseAltSpeed(bool newUseAlt) {
    forceAltSpeed = newUseAlt;
    // Chooses the speed itself instead of calling the virtual ResetMoveSpeed, so an override of
    // that is not run from here.
    currMoveSpeed = forceAltSpeed ? altSpeed : moveSpeed;
}

void ObjectMoveBase::ForcePosition(float forcedPosition) {
    tween::MoveX(GetTransform(), forcedPosition, kForcePositionSeconds);
}

void ObjectMoveBase::TempDisableMovement(float duration) {
    currMoveSpeed = Vec3(0);
    // A second stun during the first one lasts from the second call on.
    StopRoutine(m_stun);
    // With 2-second stuns at 0 s and 1 s, the gate opens at 3 s; left running, the first routine
    // would open it at 2 s.
    m_stun = StartRoutine(StunCR(duration));
}

// Stopped during its wait, this leaves the gate closed, so whoever stops it has to start another,
// as TempDisableMovement does.
Routine ObjectMoveBase::StunCR(float duration) {
    canMove = false;
    co_await WaitForSeconds{duration};
    canMove = true;
}

void ObjectMoveBase::OnGameEnd(bool isWin) {
    if (disableMoveOnEnd) {
        // With the flag off the whole base handler is skipped, not just its effect on movement.
        ObjectTool::OnGameEnd(isWin);
    }
}

void ObjectMoveBase::Describe(TypeBuilder<ObjectMoveBase>& type) {
    type.Base<ObjectTool>();
    type.Doc("The base of the movers: normal, alternative and bounded speeds and the speed in force.");
    type.Field("moveSpeed", &ObjectMoveBase::moveSpeed)
        .Unit("units/s")
        .Doc("The normal speed, world units per second per axis; the speed in force starts as it.");
    type.Field("altSpeed", &ObjectMoveBase::altSpeed)
        .Unit("units/s")
        .Doc("The alternative speed, used by UseAltSpeed and by resets while forceAltSpeed is on.");
    type.Field("minMoveSpeed", &ObjectMoveBase::minMoveSpeed)
        .Unit("units/s")
        .Doc("Lower bound of each axis after an increment (only while maxMoveSpeed is not zero).");
    type.Field("maxMoveSpeed", &ObjectMoveBase::maxMoveSpeed)
        .Unit("units/s")
        .Doc(
            "Upper bound of each axis after an increment; all zero (the default) switches the bounds off. "
            "Where a minimum lies above its maximum, the maximum wins.");
    type.Field("disableMoveOnEnd", &ObjectMoveBase::disableMoveOnEnd)
        .Doc("Stops moving when the game ends. Default on.");
    type.Field("forceAltSpeed", &ObjectMoveBase::forceAltSpeed)
        .Doc("Resets go to altSpeed instead of moveSpeed. Default off.");
    type.Field("currMoveSpeed", &ObjectMoveBase::currMoveSpeed)
        .Unit("units/s")
        .Doc("The speed in force; set from moveSpeed when the object is made.");
    // The cast picks the text overload, since the bare name fits both forms.
    type.Operation(
        "AdjustMoveSpeed",
        static_cast<void (ObjectMoveBase::*)(const std::string&)>(&ObjectMoveBase::AdjustMoveSpeed),
        "Sets the speed in force to the vector \"x y z\", without bounds.");
    type.Operation(
        "IncrementMoveSpeed",
        static_cast<void (ObjectMoveBase::*)(const std::string&)>(&ObjectMoveBase::IncrementMoveSpeed),
        "Adds the vector \"x y z\" to the speed in force, within the bounds.");
    type.Operation("UseAltSpeed", &ObjectMoveBase::UseAltSpeed);
    type.Operation("ResetMoveSpeed", &ObjectMoveBase::ResetMoveSpeed);
    type.Operation("SetUseAltSpeed", &ObjectMoveBase::SetUseAltSpeed);
    type.Operation("ForcePosition", &ObjectMoveBase::ForcePosition);
    type.Operation("TempDisableMovement", &ObjectMoveBase::TempDisableMovement);
}

}  // namespace ck
