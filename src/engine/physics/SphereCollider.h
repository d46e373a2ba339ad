#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/Collider.h"

namespace ck {

/// A sphere collider; its radius scales with the largest of the object's scale axes.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}

    // Designer fields: documented in Describe (SphereCollider.cpp).
    Vec3 center{0};
    float radius = 0.5f;

    static void Describe(TypeBuilder<SphereCollider>& type);

protected:
    Bounds LocalBounds() const override { return {center, Vec3(std::abs(radius))}; }
};

}  // namespace ck
