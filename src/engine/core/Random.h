#pragma once

#include "casualkit/engine/core/Math.h"

#include <cstdint>

namespace ck {

/// The game's one random generator (xoshiro128**), seedable so that runs repeat. Integer ranges exclude
/// the maximum, float ranges include both ends.
class Random {
public:
    static void Seed(std::uint32_t seed);
    /// An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// A float in [min, max].
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float Value();
    /// A point inside the unit sphere.
    static Vec3 InsideUnitSphere();
    /// A point on the unit sphere.
    static Vec3 OnUnitSphere();
    /// A point inside the unit circle.
    static Vec2 InsideUnitCircle();

    /// Raw 32 random bits.
    static std::uint32_t Next();
};

}  // namespace ck
