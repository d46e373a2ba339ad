#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/PhysicsTypes.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <string_view>

namespace ck {

class RigidBody;

/// Designer-facing actions on one physics body (jumps, forces, velocity changes, gravity), faster
/// falling, and ground detection from the contacts of its own object.
///
/// Ground state, from the contacts this object receives:
///
/// | moment                                  | effect                                              |
/// |-----------------------------------------|-----------------------------------------------------|
/// | contact stay with ground (every step)   | pending ground check stopped, grounded, onLanded    |
/// | contact exit (any contact)              | ground check started (a running one starts over)    |
/// | ground check, 0.1 s after the exit      | a ray straight down: ground below, nothing changes; |
/// |                                         | otherwise onExitGround and not grounded             |
///
/// A ground contact is any contact while `checkGround` is off, and one with an object whose tag
/// contains "Ground" while it is on. The ray looks for a tag containing "Ground" either way; it has
/// no length limit and passes through trigger volumes and this body's own colliders.
///
/// The body is `targetRigidBody`, or the object's own RigidBody while that is not set.
/// Operations without a body log an error naming this object and the operation, and do nothing.
class RigidBodyUtility : public Component {
public:
    // Designer fields: documented in Describe (RigidBodyUtility.cpp).
    Ref<RigidBody> targetRigidBody;
    ActionList<> onLanded;
    ActionList<> onExitGround;
    ActionList<> onAppliedForce;
    ActionList<> onJump;
    float fallMultiplier = 1;
    bool checkGround = false;
    Vec2 incomingExplodeMultiplier{1, 1};
    Vec3 jumpForce{0};
    Vec3 jumpTorque{0};
    ForceMode jumpType = ForceMode::Force;
    std::string jumpSfx;
    bool isGrounded = true;
    bool isActive = true;
    /// The running ground check; 0 when none runs.
    RoutineId groundCR = 0;

    /// How explosions that hit this body are scaled (x horizontal, y vertical, as the explosion reads it).
    Vec2 IncomingExplodeMultiplier() const { return incomingExplodeMultiplier; }

    /// Applies `jumpForce` (its x and z scaled by this object's forward direction) with `jumpType`
    /// and `jumpTorque`, raises onAppliedForce (when active), plays `jumpSfx` and raises onJump. Not
    /// limited to grounded bodies.
    void Jump();
    /// Applies `force` with `forceMode`, then AppliedForce.
    void ApplyForce(const Vec3& force, ForceMode forceMode);
    /// The vector text "x y z" as a plain force.
    void ApplyForce(const std::string& force);
    /// `data` is "<seconds>_<x y z>": the plain force applied that many game seconds later.
    void DelayApplyForce(const std::string& data);
    /// Adds the vector text "x y z" (radians per second) to the angular velocity.
    void ApplyAngular(const std::string& delta);
    /// Adds a plain torque about the world axes.
    void ApplyTorque(const Vec3& torque);
    void SetVelocity(const Vec3& newVelocity);
    void MultiplyVelocity(float multiplier);
    void MultiplyAngularVeloctiy(float multiplier);
    /// Velocity and angular velocity to zero.
    void StopRigidBody();
    void SetUseGravity(bool willGravity);
    /// Gravity on, `delay` game seconds later.
    void DelayActivateGravity(float delay);
    /// Gravity off, `delay` game seconds later.
    void DelayDeactivateGravity(float delay);
    /// Raises onAppliedForce while `isActive`.
    void AppliedForce();
    void SetIsActive(bool newActive) { isActive = newActive; }
    void SetFallMultiplier(float newFallMult) { fallMultiplier = newFallMult; }
    /// Every contact counts as ground for `duration` game seconds, then only ground-tagged ones.
    void DisableGroundCheckTemp(float duration);

    static void Describe(TypeBuilder<RigidBodyUtility>& type);

protected:
    void OnStart() override;
    void OnPhysicsTick() override;
    void OnContactStay(const Collision& collision) override;
    void OnContactExit(const Collision& collision) override;

private:
    /// The body, or null with the error naming `operation` and this object.
    RigidBody* BodyFor(std::string_view operation);
    void TakeOwnBodyWhenUnset();
    bool IsGroundContact(const Collision& collision) const;
    /// Whether the first solid collider straight below, other than this body's own, is ground-tagged.
    bool GroundBelow() const;

    Routine DelayApplyForceCR(float delay, Vec3 force);
    Routine DelaySetGravityCR(float delay, bool willGravity);
    Routine GroundCheckCR();
    Routine DisableGroundCheckCR(float duration);
};

}  // namespace ck
