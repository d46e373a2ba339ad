#pragma once

#include "casualkit/engine/core/Bounds.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <cstdint>

namespace ck {

class RigidBody;
class PhysicsWorld;
namespace physics {
struct Access;
struct ColliderState;
}  // namespace physics

/// The kinds of collider shape.
enum class ColliderShape : std::int32_t { Box = 0, Sphere = 1, Capsule = 2, Mesh = 3 };

/// Base of the collider components. A collider belongs to the nearest RigidBody on its object or
/// above it (a body with colliders on child objects is one compound body); a collider with no body
/// above it is static. A trigger collider does not push: it reports overlaps through OnTriggerEnter /
/// Stay / Exit instead of contacts. The component's enabled flag switches the collider on and off;
/// disabling it, or deactivating, moving or rescaling its object, updates the world at the next step
/// or query.
class Collider : public Component {
public:
    // Designer fields: documented in Describe (internal/Collider.cpp).
    bool isTrigger = false;

    ColliderShape Shape() const { return m_shape; }
    /// The body this collider belongs to: the nearest RigidBody on its object or above it; null for a
    /// static collider.
    RigidBody* AttachedRigidBody() const;
    /// The world-space box around the collider, from its fields and its object's placement. Zero
    /// size when the collider is disabled or its object inactive.
    Bounds WorldBounds() const;
    /// True while the collider takes part in a physics world.
    bool IsInWorld() const;
    /// The world the collider takes part in; null when it does not.
    PhysicsWorld* World() const;

    static void Describe(TypeBuilder<Collider>& type);

    ~Collider() override;

protected:
    explicit Collider(ColliderShape shape) : m_shape(shape) {}

    void OnEnable() override;
    void OnDisable() override;

    /// The shape's box in the object's own space (centre offset included, before the object's scale).
    virtual Bounds LocalBounds() const = 0;

private:
    friend class PhysicsSystem;
    friend struct physics::Access;

    physics::ColliderState* m_state = nullptr;
    ColliderShape m_shape;
    bool m_queued = false;
};

}  // namespace ck
