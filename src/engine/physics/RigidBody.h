#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/PhysicsTypes.h"
#include "casualkit/engine/scene/Component.h"

#include <optional>

namespace ck {

class PhysicsWorld;
namespace physics {
struct Access;
struct BodyState;
}  // namespace physics

/// Puts its object under the control of the physics engine: gravity, forces and contacts move it,
/// and the object's transform follows the body after every step. The colliders on the object and on
/// its children (down to the next RigidBody) form the body's shape; its centre of mass is their
/// volume-weighted centre. Setting the object's transform teleports the body.
///
/// A kinematic body is moved by code only (MovePosition / MoveRotation, which push dynamic bodies on
/// the way); forces do not act on it. Fields may be changed at any time: the next step, query or
/// call on the body takes them in.
class RigidBody : public Component {
public:
    ~RigidBody() override;

    // Designer fields: documented in Describe (internal/RigidBody.cpp).
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
    bool detectCollisions = true;

    /// Velocity in m/s (world space).
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    /// Turn rate in radians per second about the world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    /// Adds a force at the centre of mass, in world axes.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force given in the body's own axes.
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point (it also turns the body).
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    /// Adds a torque about the world axes (newton-metres for ForceMode::Force).
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a torque about the body's own axes.
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from an explosion at `position`: strength `force` at the centre, falling
    /// linearly to 0 at `radius` (no effect beyond it; a radius of 0 or less means no falloff). The
    /// direction is taken from a point `upwardsModifier` metres below the centre, which lifts bodies.
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// Moves the body to `position` during the next step. A kinematic body gets there with the
    /// velocity that takes, pushing dynamic bodies on its way; a dynamic body is placed there.
    void MovePosition(const Vec3& position);
    /// Turns the body to `rotation` during the next step, as MovePosition does.
    void MoveRotation(const Quat& rotation);

    /// Puts the body to sleep: it stops until a force, a contact or WakeUp wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    /// World position of the centre of mass.
    Vec3 WorldCenterOfMass() const;
    /// Centre of mass in the object's space.
    Vec3 CenterOfMass() const;
    /// True while the body takes part in a physics world.
    bool IsInWorld() const;
    /// The world the body takes part in; null when it does not.
    PhysicsWorld* World() const;

    static void Describe(TypeBuilder<RigidBody>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    friend struct physics::Access;

    /// The body's state in its world after bringing it up to date; null when it has none.
    physics::BodyState* Prepare() const;

    physics::BodyState* m_state = nullptr;
    // Kept while the body is out of the world, and given to it when it comes back.
    Vec3 m_velocity{0};
    Vec3 m_angularVelocity{0};
    std::optional<Vec3> m_movePosition;
    std::optional<Quat> m_moveRotation;
    bool m_queued = false;
    bool m_destroyed = false;
};

}  // namespace ck
