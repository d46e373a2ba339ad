/*
 * Ties a collider to its physics world and answers questions about it. Enabling only queues it
 * with the physics system, so World flushes that queue before reading m_state, and IsInWorld and
 * AttachedRigidBody go through World to see the same state. WorldBounds works from the transform
 * and the shape's fields instead, without m_state.
 */
#include "casualkit/engine/physics/Collider.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/physics/internal/PhysicsInternal.h"
#include "casualkit/engine/scene/Engine.h"

namespace ck {

Collider::~Collider() {
    // Colliders leave their world when disabled, before they are freed; this is the safety net.
    if (m_state != nullptr) {
        m_state->world->RemoveCollider(*m_state);
    }
}

void Collider::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
        physics->Queue(*this);
    }
}

void Collider::OnDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
        physics->Remove(*this);
    }
}

RigidBody* Collider::AttachedRigidBody() const {
    // This call may flush the queue, so m_state must be read after it. A state without a body
    // gives null.
    if (IsInWorld()) {
        return m_state->body ? m_state->body->component : nullptr;
    }
    // Out of the world there is no state to ask: the nearest body is looked for from the own
    // object upwards, passing over destroyed ones.
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        RigidBody* body = t->GetObject().GetComponent<RigidBody>();
        if (body != nullptr && !physics::Access::Destroyed(*body)) {
            return body;
        }
    }
    return nullptr;
}

bool Collider::IsInWorld() const {
    return World() != nullptr;
}

PhysicsWorld* Collider::World() const {
    if (m_queued) {
        if (PhysicsSystem* physics = PhysicsSystem::Of(GetEngine())) {
            physics->Flush();
        }
    }
    return m_state ? &m_state->world->Facade() : nullptr;
}

Bounds Collider::WorldBounds() const {
    if (!IsActiveAndEnabled()) {
        return {GetTransform().Position(), Vec3(0)};
    }
    const Transform& t = GetTransform();
    if (m_shape == ColliderShape::Sphere) {
        const auto& sphere = static_cast<const SphereCollider&>(*this);
        const Vec3 scale = glm::abs(t.LossyScale());
        // Mirrored axes count by size: radius 0.5 under scale (1, -3, 2) gives 1.5.
        const float r = std::abs(sphere.radius) * std::max({scale.x, scale.y, scale.z});
        return {t.TransformPoint(sphere.center), Vec3(r)};
    }
    const Bounds local = LocalBounds();
    const Mat4 toWorld = t.LocalToWorld();
    Bounds out{Vec3(toWorld * Vec4(local.center, 1)), Vec3(0)};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks the side on one axis: 5 (binary 101) gives (1, -1, 1). Under
        // rotation any of the eight can be outermost, so all are taken in.
        const Vec3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
        out.Encapsulate(Vec3(toWorld * Vec4(local.center + sign * local.extents, 1)));
    }
    return out;
}

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Doc("Base of the colliders: the shape that touches other colliders, or a trigger volume.");
    type.Field("isTrigger", &Collider::isTrigger)
        .Doc("The collider reports overlaps instead of pushing. Default false.");
}

}  // namespace ck
