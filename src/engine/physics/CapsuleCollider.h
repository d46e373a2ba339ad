#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/Collider.h"

#include <cstdint>

namespace ck {

/// The object axis a capsule's length runs along.
enum class CapsuleDirection : std::int32_t { X = 0, Y = 1, Z = 2 };

/// A capsule collider: a cylinder with half-sphere ends. The length scales with the object's scale
/// along `direction`, the radius with the larger of the other two.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}

    // Designer fields: documented in Describe (CapsuleCollider.cpp).
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2;
    CapsuleDirection direction = CapsuleDirection::Y;

    static void Describe(TypeBuilder<CapsuleCollider>& type);

protected:
    Bounds LocalBounds() const override;
};

}  // namespace ck
