/*
 * Computes a capsule's local box from its center, radius, height and direction.
 */
#include "engine/CapsuleCollider.h"

#include <algorithm>

namespace ck {

Bounds CapsuleCollider::LocalBounds() const {
    const float r = std::abs(radius);
    Vec3 extents(r);
    const int axis = std::clamp(static_cast<int>(direction), 0, 2);
    // The height includes the round ends: radius 0.5 and height 2 give a half extent of 1, and
    // height 0 gives 0.5.
    extents[axis] = std::max(std::abs(height) * 0.5f, r);
    return {center, extents};
}

}  // namespace ck
