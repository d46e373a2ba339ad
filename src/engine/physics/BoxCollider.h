#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/Collider.h"

namespace ck {

/// A box collider, centred on `center` in the object's own space and scaled with the object.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}

    // Designer fields: documented in Describe (BoxCollider.cpp).
    Vec3 center{0};
    Vec3 size{1};

    static void Describe(TypeBuilder<BoxCollider>& type);

protected:
    Bounds LocalBounds() const override { return {center, glm::abs(size) * 0.5f}; }
};

}  // namespace ck
