#pragma once

#include <cstdint>

#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

/// The object axis a capsule's length runs along.
enum class CapsuleDirection : std::int32_t { X = 0, Y = 1, Z = 2 };

/// A capsule collider: a cylinder with half-sphere ends. The length scales with the object's scale
/// along `direction`, the radius with the larger of the other two.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}

    /// Centre of the capsule in the object's space. Default (0, 0, 0).
    Vec3 center{0};
    /// Radius in metres before scale. Default 0.5.
    float radius = 0.5f;
    /// Length from end to end, ends included, in metres before scale; never less than two radii.
    /// Default 2.
    float height = 2;
    /// Axis of the length. Default Y.
    CapsuleDirection direction = CapsuleDirection::Y;

    static void Describe(TypeBuilder<CapsuleCollider>& type);

protected:
    Bounds LocalBounds() const override;
};

}  // namespace ck
