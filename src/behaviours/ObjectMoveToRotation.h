#pragma once

#include "casualkit/behaviours/ObjectMoveBase.h"
#include "casualkit/engine/core/Ref.h"

#include <optional>
#include <string>

namespace ck {

class RigidBody;
class ObjectReferenceAlign;

/// Motion along the object's own facing at the x speed in force, while the object turns towards a
/// target rotation at `rotationSpeed` (a steering car, a boat). Each axis can be locked within limits
/// on the rotation's raw quaternion component; the clamped rotation is normalised before it is applied.
/// Until SetRotation or SetRotationByIncrement gives a target, the object keeps its rotation.
/// Entering a trigger volume tagged "Aligner" lines the object up once with the volume's
/// ObjectReferenceAlign: a rigid body snaps onto the aligned line, a plain object closes in on it
/// over the next ticks. With a rigid body the object is moved and turned kinematically.
class ObjectMoveToRotation : public ObjectMoveBase {
public:
    // Designer fields: documented in Describe (ObjectMoveToRotation.cpp).
    Ref<RigidBody> rigidBody;
    float rotationSpeed = 5;
    bool useOffset = false;
    bool useRigidBody = false;
    bool canDecelerate = false;
    float decelerationSpeed = 2;
    bool lockRotX = false;
    Vec2 xLimits{0};
    bool lockRotY = false;
    Vec2 yLimits{0};
    bool lockRotZ = false;
    Vec2 zLimits{0};
    Vec3 initRotation{0};
    float lastSpeed = 0;
    bool willDecelerate = false;
    Vec3 prevMoveSpeed{0};
    Vec3 nextPos{0};

    /// The rotation turned towards; all zero (no rotation) until a target is set.
    Quat targetQuaternion{0, 0, 0, 0};
    /// An aligner met and not yet applied.
    Ref<ObjectReferenceAlign> alignRef;

    /// False keeps the x speed in `lastSpeed` and stops; true restores the x speed from it.
    void SetCanMove(bool newCanMove);
    void SetCanDecelerate(bool newCanDecelerate) { canDecelerate = newCanDecelerate; }
    /// Keeps the whole speed in `prevMoveSpeed`, then sets the x speed; a non-zero speed also ends a
    /// gradual stop.
    void AdjustMoveSpeedX(float newSpeed);
    /// The speed becomes the one AdjustMoveSpeedX kept.
    void RestorePrevMoveSpeed() { currMoveSpeed = prevMoveSpeed; }
    /// As the base, and ends a gradual stop.
    void ResetMoveSpeed() override;
    /// With `canDecelerate`, slows down at `decelerationSpeed` until still; otherwise stops at once.
    void StopMoveSpeed();
    /// Keeps the current local Euler angles as the start of later increments (with `useOffset`).
    void SetOffset();
    /// Turns the world rotation by the Euler angles "x y z" over a fifth of a second.
    void ApplySingleRotation(const std::string& rotDelta);
    /// The target becomes Euler angles of `newAngle` on each unlocked axis and 0 on locked ones.
    void SetRotation(float newAngle);
    /// Sets the world rotation at once to what SetRotation would target.
    void ForceRotation(float newAngle);
    /// The target becomes the starting angles (the kept offset with `useOffset`, else the current
    /// local angles) with `distance` added on each unlocked axis.
    void SetRotationByIncrement(float distance);

    static void Describe(TypeBuilder<ObjectMoveToRotation>& type);

protected:
    void OnEnable() override;
    void OnPhysicsTick() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Vec3 UnlockedAngles(const Vec3& angles, float value, bool add) const;
    RigidBody* Body() const;
    void Turn(float step);

    // The line an aligner asked for (world axis 0 = x, 2 = z, and its coordinate), kept until reached.
    struct PendingAlign {
        int axis;
        float coordinate;
    };
    std::optional<PendingAlign> m_alignTarget;
};

}  // namespace ck
