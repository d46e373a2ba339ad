/*
 * Computes the local bounding box of a capsule and describes the capsule's fields to the type
 * system.
 */
#include "casualkit/engine/physics/CapsuleCollider.h"

#include "casualkit/engine/data/TypeBuilder.h"

#include <algorithm>

namespace ck {

Bounds CapsuleCollider::LocalBounds() const {
    const float r = std::abs(radius);
    Vec3 extents(r);
    // The clamp keeps the index within the three components: a stored value of 7 is treated as 2
    // (Z).
    const int axis = std::clamp(static_cast<int>(direction), 0, 2);
    // Height includes the end caps, so half of it is the extent, but never below the radius: with
    // radius 0.5, height 2 gives 1 and height 0.6 gives 0.5.
    extents[axis] = std::max(std::abs(height) * 0.5f, r);
    return {center, extents};
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>().Doc("A capsule collider: a cylinder with half-sphere ends.");
    type.Field("center", &CapsuleCollider::center)
        .Unit("m")
        .Doc("Centre of the capsule in the object's space. Default (0, 0, 0).");
    type.Field("radius", &CapsuleCollider::radius)
        .Unit("m")
        .Min(0)
        .Doc("Radius in metres before scale. Default 0.5.");
    type.Field("height", &CapsuleCollider::height)
        .Unit("m")
        .Min(0)
        .Doc(
            "Length from end to end, ends included, in metres before scale; never less than two radii. "
            "Default 2.");
    type.Field("direction", &CapsuleCollider::direction).Doc("Axis of the length: X, Y or Z. Default Y.");
}

}  // namespace ck
