/*
 * Steers an object: each active physics tick turns it towards targetQuaternion, then moves it
 * along its facing at currMoveSpeed.x. Many of the public methods just set state (the target, the
 * x speed, the slow-down flag) for the next tick to read, while ForceRotation and
 * ApplySingleRotation act on the transform directly. Entering an aligner volume leaves a reference
 * in alignRef; the next tick turns it into an axis and a coordinate that override the step until
 * they are reached. The tick's order is turn, move and align, then slow down.
 */
#include "casualkit/behaviours/ObjectMoveToRotation.h"

#include "casualkit/behaviours/ObjectReferenceAlign.h"
#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace ck {
namespace {
constexpr float kSingleRotationSeconds = 0.2f;
// Below this squared length a clamped rotation has no direction left to normalise (every limited
// component clamped to 0 and w at 0 too): the turn is skipped rather than applying a zero rotation.
constexpr float kMinRotationLengthSq = 1e-12f;
// World units from the aligned line at which a plain object counts as on it.
constexpr float kAlignedDistance = 1e-4f;

// Max first, then min, so limits that cross resolve to the maximum (as the speed bounds do).
float ClampLimit(float value, const Vec2& limits) {
    // std::clamp is undefined for limits that cross, whereas these two steps always give a
    // definite result: with limits (0.5, 0.2), a value of 0.3 is raised to 0.5 and then cut to
    // 0.2.
    return std::min(std::max(value, limits.x), limits.y);
}
}  // namespace

void ObjectMoveToRotation::OnEnable() {
    ObjectMoveBase::OnEnable();
    nextPos = GetTransform().LocalPosition();
}

// Null stands for the plain path, both when useRigidBody is off and when it is on with no body
// set. Turn and OnPhysicsTick both ask here, so the turn and the move of a tick follow the same
// rule.
RigidBody* ObjectMoveToRotation::Body() const {
    return useRigidBody ? rigidBody.Get() : nullptr;
}

// Works through the x speed, not through the canMove flag that OnPhysicsTick tests. The tick
// therefore keeps running while the object is stopped this way, and it still turns towards its
// target on the spot.
void ObjectMoveToRotation::SetCanMove(bool newCanMove) {
    if (newCanMove) {
        currMoveSpeed.x = lastSpeed;
    } else {
        lastSpeed = currMoveSpeed.x;
        currMoveSpeed.x = 0;
    }
}

void ObjectMoveToRotation::AdjustMoveSpeedX(float newSpeed) {
    prevMoveSpeed = currMoveSpeed;
    currMoveSpeed.x = newSpeed;
    // A slow-down still under way would eat into the new speed tick by tick, so a non-zero speed
    // cancels it. A speed of 0 leaves the flag as it is, since there is nothing left to slow.
    if (newSpeed != 0) {
        willDecelerate = false;
    }
}

void ObjectMoveToRotation::ResetMoveSpeed() {
    ObjectMoveBase::ResetMoveSpeed();
    // Without this the next tick would start slowing the freshly reset speed.
    willDecelerate = false;
}

void ObjectMoveToRotation::StopMoveSpeed() {
    if (canDecelerate) {
        // Only raises the flag; OnPhysicsTick does the subtracting. From 6 units/s with a
        // decelerationSpeed of 2, the object is still after about 3 seconds of active ticks.
        willDecelerate = true;
    } else {
        currMoveSpeed.x = 0;
    }
}

void ObjectMoveToRotation::SetOffset() {
    initRotation = GetTransform().LocalEulerAngles();
}

void ObjectMoveToRotation::ApplySingleRotation(const std::string& rotDelta) {
    Transform& transform = GetTransform();
    // The goal is fixed at the call, from the world angles at that moment: (0, 90, 0) with "0 45
    // 0" heads for (0, 135, 0).
    tween::Rotate(transform, transform.EulerAngles() + GameUtilities::StringToVector3(rotDelta),
                  kSingleRotationSeconds);
}

// Builds Euler angles axis by axis. With add, a locked axis keeps its incoming angle; without it,
// a locked axis becomes 0 and the incoming angles play no part. With only x locked, angles (10,
// 20, 30) and a value of 5 give (10, 25, 35) when adding and (0, 5, 5) when not.
Vec3 ObjectMoveToRotation::UnlockedAngles(const Vec3& angles, float value, bool add) const {
    const bool locked[3] = {lockRotX, lockRotY, lockRotZ};
    Vec3 out = angles;
    for (int axis = 0; axis < 3; ++axis) {
        if (add) {
            out[axis] += locked[axis] ? 0 : value;
        } else {
            out[axis] = locked[axis] ? 0 : value;
        }
    }
    return out;
}

// Only stores the target; Turn closes in on it over the following ticks. With x and z locked, 90
// becomes (0, 90, 0), a turn about y alone.
void ObjectMoveToRotation::SetRotation(float newAngle) {
    targetQuaternion = math::Euler(UnlockedAngles(Vec3(0), newAngle, false));
}

// Skips both the turning rate and the component limits that Turn applies. It leaves
// targetQuaternion alone, so a different target set earlier goes on drawing the object towards it
// in later ticks.
void ObjectMoveToRotation::ForceRotation(float newAngle) {
    GetTransform().SetRotation(math::Euler(UnlockedAngles(Vec3(0), newAngle, false)));
}

void ObjectMoveToRotation::SetRotationByIncrement(float distance) {
    // With useOffset the start is fixed, so calls do not add up: two calls with 15 both aim 15
    // degrees from initRotation. Without it each call starts from wherever the object has turned
    // so far, which may be short of the previous target.
    const Vec3 from = useOffset ? initRotation : GetTransform().LocalEulerAngles();
    targetQuaternion = math::Euler(UnlockedAngles(from, distance, true));
}

// Covers at most rotationSpeed * step degrees per call, so a far target takes many ticks: at 5
// degrees per second and a step of 0.02 s, each call turns by up to 0.1 degrees.
void ObjectMoveToRotation::Turn(float step) {
    // No target yet: the all-zero value is no rotation to turn towards.
    if (glm::dot(targetQuaternion, targetQuaternion) == 0) {
        return;
    }
    Transform& transform = GetTransform();
    Quat q = math::RotateTowards(transform.Rotation(), targetQuaternion, rotationSpeed * step);
    // The limits are on the raw quaternion component, not in degrees: a turn of 60 degrees about x
    // alone has x = sin(30 degrees) = 0.5.
    if (lockRotX) {
        q.x = ClampLimit(q.x, xLimits);
    }
    if (lockRotY) {
        q.y = ClampLimit(q.y, yLimits);
    }
    if (lockRotZ) {
        q.z = ClampLimit(q.z, zLimits);
    }
    // A clamped component leaves the quaternion off unit length, which would scale and shear the
    // object (and the body's basis): normalise on both paths.
    const float lengthSq = glm::dot(q, q);
    if (lengthSq < kMinRotationLengthSq) {
        return;
    }
    q /= std::sqrt(lengthSq);
    if (RigidBody* body = Body()) {
        body->MoveRotation(q);
    } else {
        transform.SetRotation(q);
    }
}

void ObjectMoveToRotation::OnPhysicsTick() {
    if (!isGameActive || !canMove) {
        return;
    }
    const float step = Time::Delta();
    // Must come before the move: without a body the turn is written straight to the transform, so
    // Forward() below already gives the new heading.
    Turn(step);

    Transform& transform = GetTransform();
    // Only the x speed counts, as the speed along the facing. At 5 units/s and a step of 0.02 s
    // the object heads 0.1 units forward.
    nextPos = transform.Position() + transform.Forward() * currMoveSpeed.x * step;
    // The aligner is read once: one coordinate is copied and the reference dropped, so later ticks
    // do not depend on the aligner or its reference object. An aligner without a position, or one
    // set to alignY, is dropped without adding a line.
    if (const ObjectReferenceAlign* aligner = alignRef.Get()) {
        const std::optional<Vec3> at = aligner->AlignPosition();
        if (at && aligner->axisToAlign == AlignAxis::alignZ) {
            m_alignTarget = PendingAlign{2, at->z};
        } else if (at && aligner->axisToAlign == AlignAxis::alignX) {
            m_alignTarget = PendingAlign{0, at->x};
        }
        alignRef = nullptr;
    }
    // Only the aligned coordinate is replaced, so motion along the other axes goes on. Heading
    // along z from (1, 0, 10) with a step of 0.1 and a line at x = 3, nextPos becomes (3, 0,
    // 10.1).
    if (m_alignTarget) {
        nextPos[m_alignTarget->axis] = m_alignTarget->coordinate;
    }
    if (RigidBody* body = Body()) {
        // A body snaps to the aligned place.
        body->SetVelocity(Vec3(0));
        body->MovePosition(nextPos);
        m_alignTarget.reset();
    } else {
        // A plain object closes in on the aligned line over several ticks: the line is kept until the
        // object is on it, since each tick's step only covers part of the way.
        transform.SetPosition(math::MoveTowards(transform.Position(), nextPos, currMoveSpeed.x * step));
        // Measured after the move. The step is shared between going forward and reaching the line,
        // so at 0.1 units a tick a gap of 2 units takes more than 20 ticks.
        if (m_alignTarget && std::abs(transform.Position()[m_alignTarget->axis] - m_alignTarget->coordinate) <
                                 kAlignedDistance) {
            m_alignTarget.reset();
        }
    }

    // Comes after the move, so the lower speed first shows in the next tick. At a rate of 2 and a
    // step of 0.02 s, the speed drops by 0.04 a tick.
    if (willDecelerate) {
        currMoveSpeed.x -= decelerationSpeed * step;
    }
    // Keeps a slow-down from running into reverse: 0.03 less 0.04 becomes 0, not -0.01. It runs
    // whether or not the object is slowing, so a negative x speed set elsewhere is also brought up
    // to 0 here.
    currMoveSpeed.x = std::max(currMoveSpeed.x, 0.f);
}

// Only remembers the aligner, leaving the position change to OnPhysicsTick. A second aligner
// entered before that tick replaces the first.
void ObjectMoveToRotation::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Aligner")) {
        alignRef = other.GetComponent<ObjectReferenceAlign>();
    }
}

// The registered names are strings, separate from the C++ names, so renaming a member in code does
// not rename it here. targetQuaternion and alignRef are not registered as fields.
void ObjectMoveToRotation::Describe(TypeBuilder<ObjectMoveToRotation>& type) {
    type.Base<ObjectMoveBase>();
    type.Doc(
        "Moves the object along its own facing at the x speed in force while it turns towards a "
        "target rotation.");
    type.Field("rigidBody", &ObjectMoveToRotation::rigidBody).Doc("The body moved when useRigidBody is on.");
    type.Field("rotationSpeed", &ObjectMoveToRotation::rotationSpeed)
        .Unit("degrees/s")
        .Min(0)
        .Doc("How fast the object turns towards its target, degrees per second. Default 5.");
    type.Field("useOffset", &ObjectMoveToRotation::useOffset)
        .Doc("Increments start from the angles kept by SetOffset instead of the current ones. Default off.");
    type.Field("useRigidBody", &ObjectMoveToRotation::useRigidBody)
        .Doc(
            "Moves and turns through rigidBody (kinematically); without a body the object is placed "
            "directly. Default off.");
    type.Field("canDecelerate", &ObjectMoveToRotation::canDecelerate)
        .Doc("StopMoveSpeed slows down gradually instead of stopping at once. Default off.");
    type.Field("decelerationSpeed", &ObjectMoveToRotation::decelerationSpeed)
        .Unit("units/s2")
        .Min(0)
        .Doc("Rate of a gradual stop, units per second per second. Default 2.");
    type.Field("lockRotX", &ObjectMoveToRotation::lockRotX)
        .Doc("Keeps the rotation's x quaternion component within xLimits, and out of targets. Default off.");
    type.Field("xLimits", &ObjectMoveToRotation::xLimits)
        .Doc("Minimum and maximum of the rotation's x quaternion component (-1 to 1) while locked.");
    type.Field("lockRotY", &ObjectMoveToRotation::lockRotY).Doc("As lockRotX, for y. Default off.");
    type.Field("yLimits", &ObjectMoveToRotation::yLimits).Doc("As xLimits, for y.");
    type.Field("lockRotZ", &ObjectMoveToRotation::lockRotZ).Doc("As lockRotX, for z. Default off.");
    type.Field("zLimits", &ObjectMoveToRotation::zLimits).Doc("As xLimits, for z.");
    type.Field("initRotation", &ObjectMoveToRotation::initRotation)
        .Unit("degrees")
        .Doc("Local Euler angles kept by SetOffset.");
    type.Field("lastSpeed", &ObjectMoveToRotation::lastSpeed).Doc("The x speed kept by SetCanMove(false).");
    type.Field("willDecelerate", &ObjectMoveToRotation::willDecelerate).Doc("A gradual stop is under way.");
    type.Field("prevMoveSpeed", &ObjectMoveToRotation::prevMoveSpeed)
        .Doc("The speed kept by AdjustMoveSpeedX, for RestorePrevMoveSpeed.");
    type.Field("nextPos", &ObjectMoveToRotation::nextPos).Doc("Where this physics tick heads.");
    type.Operation("SetCanMove", &ObjectMoveToRotation::SetCanMove);
    type.Operation("SetCanDecelerate", &ObjectMoveToRotation::SetCanDecelerate);
    type.Operation("AdjustMoveSpeedX", &ObjectMoveToRotation::AdjustMoveSpeedX);
    type.Operation("RestorePrevMoveSpeed", &ObjectMoveToRotation::RestorePrevMoveSpeed);
    type.Operation("ResetMoveSpeed", &ObjectMoveToRotation::ResetMoveSpeed);
    type.Operation("StopMoveSpeed", &ObjectMoveToRotation::StopMoveSpeed);
    type.Operation("SetOffset", &ObjectMoveToRotation::SetOffset);
    type.Operation("ApplySingleRotation", &ObjectMoveToRotation::ApplySingleRotation,
                   "Turns the world rotation by the Euler angles \"x y z\" over a fifth of a second.");
    type.Operation("SetRotation", &ObjectMoveToRotation::SetRotation);
    type.Operation("ForceRotation", &ObjectMoveToRotation::ForceRotation);
    type.Operation("SetRotationByIncrement", &ObjectMoveToRotation::SetRotationByIncrement);
}

}  // namespace ck
