#pragma once

#include "casualkit/engine/core/Math.h"

namespace ck {

/// An axis-aligned box in world space: a centre and the half size along each axis.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.f; }
    /// True when `point` lies inside or on the box.
    bool Contains(const Vec3& point) const {
        const Vec3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    /// Grows the box to take in `point`.
    void Encapsulate(const Vec3& point) {
        *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
    }
};

}  // namespace ck
