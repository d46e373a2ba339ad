/*
 * Ties a scene component to the Bullet body that stands for it. Enabling queues the component with
 * the physics system and disabling removes it, so a body may not exist yet when a caller asks for
 * something. The methods that read or push the body go through Prepare, which flushes pending
 * work, syncs the body and hands back its state, or null when there is none. On null, velocities
 * fall back on stored members and forces are dropped. Kinematic bodies ignore set velocities,
 * forces and Sleep; setting a velocity or adding a force also wakes a dynamic body.
 */
#include "casualkit/engine/physics/RigidBody.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/internal/PhysicsInternal.h"
#include "casualkit/engine/scene/Engine.h"

namespace ck {

using physics::FromBt;
using physics::ToBt;

RigidBody::~RigidBody() {
    // Bodies leave their world when disabled, before they are freed; this is the safety net.
    if (m_state != nullptr) {
        m_state->world->RemoveBody(*m_state);
    }
}

void RigidBody::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
        // Only queues the body; Prepare flushes the queue if a caller needs the state sooner.
        physics->Queue(*this);
    }
}

void RigidBody::OnDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
        physics->Remove(*this);
    }
}

void RigidBody::OnDestroy() {
    // Set before the physics system is told, so the flag already holds while BodyDestroyed runs.
    m_destroyed = true;
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
        physics->BodyDestroyed(*this);
    }
}

// Flushes when work is pending or no state exists, then reads m_state afresh, because the flush
// may have changed it. The sync comes last so that callers see current values. The result can
// still be null, and callers must test it.
physics::BodyState* RigidBody::Prepare() const {
    if (m_queued || m_state == nullptr) {
        if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
            physics->Flush();
        }
    }
    if (m_state != nullptr) {
        m_state->world->SyncOne(*m_state);
    }
    return m_state;
}

Vec3 RigidBody::Velocity() const {
    const physics::BodyState* state = Prepare();
    return state ? FromBt(state->body->getLinearVelocity()) : m_velocity;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    physics::BodyState* state = Prepare();
    if (state == nullptr) {
        // Without a body the value is kept as given, with no axis locks applied, and Velocity
        // returns it from here.
        m_velocity = velocity;
        return;
    }
    if (state->kinematic) {
        return;  // a kinematic body's velocity comes from its moves
    }
    btRigidBody& body = *state->body;
    // The linear factor is 0 on a locked axis, so (3, 2, 0) with Y locked becomes (3, 0, 0).
    body.setLinearVelocity(ToBt(velocity) * body.getLinearFactor());
    // A sleeping body is not simulated, so without this the new velocity would have no effect.
    body.activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
    const physics::BodyState* state = Prepare();
    return state ? FromBt(state->body->getAngularVelocity()) : m_angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
    physics::BodyState* state = Prepare();
    if (state == nullptr) {
        m_angularVelocity = velocity;
        return;
    }
    if (state->kinematic) {
        return;
    }
    btRigidBody& body = *state->body;
    body.setAngularVelocity(ToBt(velocity) * body.getAngularFactor());
    body.activate(true);
}

namespace {

// Applies a force at the centre of mass, or at `arm` from it, as the mode says.
void ApplyForce(btRigidBody& body, const btVector3& force, const btVector3* arm, ForceMode mode) {
    // Needs a nonzero inverse mass; both callers turn kinematic bodies away first.
    const btScalar mass = 1 / body.getInvMass();
    const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // Bullet divides forces and impulses by the mass, so the modes that ignore mass multiply by it
    // beforehand. With mass 2, an acceleration of 3 goes in as a force of 6 and comes out as 3
    // again.
    const btVector3 scaled =
        mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? force * mass : force;
    if (arm == nullptr && atOnce) {
        body.applyCentralImpulse(scaled);
    } else if (arm == nullptr) {
        body.applyCentralForce(scaled);
    } else if (atOnce) {
        body.applyImpulse(scaled, *arm);
    } else {
        body.applyForce(scaled, *arm);
    }
    body.activate(true);
}

}  // namespace

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    physics::BodyState* state = Prepare();
    if (state != nullptr && !state->kinematic) {
        ApplyForce(*state->body, ToBt(force), nullptr, mode);
    }
}

void RigidBody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    // Turns the force from the object's axes to world axes; scale plays no part.
    AddForce(GetTransform().Rotation() * force, mode);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    physics::BodyState* state = Prepare();
    if (state != nullptr && !state->kinematic) {
        // Bullet wants the offset from the centre of mass in world axes, not a world point. A
        // nonzero arm that is not parallel to the force also makes the body turn.
        const btVector3 arm = ToBt(position) - state->body->getCenterOfMassPosition();
        ApplyForce(*state->body, ToBt(force), &arm, mode);
    }
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    physics::BodyState* state = Prepare();
    if (state == nullptr || state->kinematic) {
        return;
    }
    btRigidBody& body = *state->body;
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // The torque that gives this angular acceleration: the world inertia tensor times it.
            body.applyTorque(body.getInvInertiaTensorWorld().inverse() * ToBt(torque));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            // Sets the turn rate directly, so no inertia is involved. The angular factor must be
            // applied by hand here to keep locked axes still.
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque) * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void RigidBody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
    AddTorque(GetTransform().Rotation() * torque, mode);
}

// Pushes the body away from `position`, at full strength there and fading linearly to nothing at
// `radius`. With force 100, radius 10 and distance 4, the falloff is 0.6 and the push 60. A radius
// of 0 or less means no limit and no fading.
void RigidBody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (Prepare() == nullptr) {
        return;
    }
    const Vec3 centre = WorldCenterOfMass();
    const float distance = glm::length(centre - position);
    if (radius > 0 && distance >= radius) {
        return;
    }
    const float falloff = radius > 0 ? 1.f - distance / radius : 1.f;
    // Lowering the origin tilts the push upwards but leaves the falloff alone, which uses the true
    // distance. A body 3 away along X with a modifier of 4 is pushed along (0.6, 0.8, 0).
    const Vec3 direction = math::Normalized(centre - (position - Vec3(0, upwardsModifier, 0)));
    AddForce(direction * (force * falloff), mode);
}

void RigidBody::MovePosition(const Vec3& position) {
    // Only records the target; a second call before it is used replaces the first.
    m_movePosition = position;
}

void RigidBody::MoveRotation(const Quat& rotation) {
    m_moveRotation = rotation;
}

void RigidBody::Sleep() {
    physics::BodyState* state = Prepare();
    if (state == nullptr || state->kinematic) {
        return;
    }
    btRigidBody& body = *state->body;
    // Velocities are cleared first, so the body does not carry on with its old motion when woken.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (physics::BodyState* state = Prepare()) {
        state->body->activate(true);
    }
}

bool RigidBody::IsSleeping() const {
    const physics::BodyState* state = Prepare();
    return state != nullptr && !state->kinematic && state->body->getActivationState() == ISLAND_SLEEPING;
}

Vec3 RigidBody::WorldCenterOfMass() const {
    const physics::BodyState* state = Prepare();
    return state ? FromBt(state->body->getCenterOfMassPosition()) : GetTransform().Position();
}

Vec3 RigidBody::CenterOfMass() const {
    const physics::BodyState* state = Prepare();
    if (state == nullptr) {
        // Zero here means the offset is unknown for lack of a body, not that it was measured.
        return Vec3(0);
    }
    // Dividing undoes the object's scale: an offset of 2 at scale 2 gives 1. An axis scaled to
    // almost 0 is divided by 1 instead, which avoids infinities.
    const auto safe = [](float s) { return std::abs(s) < 1e-12f ? 1.f : s; };
    const Vec3 scale = GetTransform().LossyScale();
    return state->com / Vec3(safe(scale.x), safe(scale.y), safe(scale.z));
}

bool RigidBody::IsInWorld() const {
    return Prepare() != nullptr;
}

PhysicsWorld* RigidBody::World() const {
    const physics::BodyState* state = Prepare();
    return state ? &state->world->Facade() : nullptr;
}

// Each published name is tied to a member pointer, so renaming the C++ member leaves the name as
// it is. The force and move methods are not registered here.
void RigidBody::Describe(TypeBuilder<RigidBody>& type) {
    type.Doc("Puts the object under the physics engine: gravity, forces and contacts move it.");
    type.Field("mass", &RigidBody::mass)
        .Unit("kg")
        .Min(1e-6)
        .Doc("Mass in kilograms. Default 1; values below 1e-6 are taken as 1e-6.");
    type.Field("drag", &RigidBody::drag)
        .Min(0)
        .Doc("Linear drag: each step the velocity is divided by (1 + drag × step). Default 0.");
    type.Field("angularDrag", &RigidBody::angularDrag)
        .Min(0)
        .Doc("Angular drag, the same for the turn rate. Default 0.05.");
    type.Field("useGravity", &RigidBody::useGravity).Doc("Gravity acts on the body. Default true.");
    type.Field("isKinematic", &RigidBody::isKinematic)
        .Doc("Moved by code only, not by forces or contacts. Default false.");
    type.Field("constraints", &RigidBody::constraints)
        .Doc("World axes along or about which the body may not move. Default none.");
    type.Field("detectCollisions", &RigidBody::detectCollisions)
        .Doc("The body touches other colliders. Off, it passes through everything. Default true.");
    type.Operation("SetVelocity", &RigidBody::SetVelocity, "Sets the velocity (m/s, world axes).");
    type.Operation("SetAngularVelocity", &RigidBody::SetAngularVelocity,
                   "Sets the turn rate (rad/s, world axes).");
    type.Operation("Sleep", &RigidBody::Sleep, "Puts the body to sleep until something wakes it.");
    type.Operation("WakeUp", &RigidBody::WakeUp, "Wakes the body.");
}

}  // namespace ck
