#pragma once

#include "casualkit/engine/core/Math.h"

namespace ck {

/// A half-line: an origin and a unit direction.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};

    /// The point `distance` along the ray.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace ck
