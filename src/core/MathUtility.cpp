/*
 * Stateless vector and angle arithmetic, plus random vectors drawn from the shared generator. The
 * bounds version passes its corners to the Vec3 version of RandomizeVector, so both use three
 * draws in the same order.
 */
#include "casualkit/core/MathUtility.h"

#include "casualkit/engine/core/Random.h"

#include <cmath>

namespace ck {

Vec3 MathUtility::RandomizeVector(const Vec3& min, const Vec3& max) {
    // Separate statements: the order of the three draws is part of the result.
    const float x = Random::Range(min.x, max.x);
    const float y = Random::Range(min.y, max.y);
    const float z = Random::Range(min.z, max.z);
    return {x, y, z};
}

Vec3 MathUtility::RandomizeVector(const Vec2& min, const Vec2& max) {
    const float x = Random::Range(min.x, max.x);
    const float y = Random::Range(min.y, max.y);
    // z reuses the x range but has its own draw. With min (1, 5) and max (2, 6), x and z each fall
    // in 1 to 2 independently, and y in 5 to 6.
    const float z = Random::Range(min.x, max.x);
    return {x, y, z};
}

Vec3 MathUtility::GetRandomVectorFromBounds(const Bounds& bound) {
    return RandomizeVector(bound.Min(), bound.Max());
}

Vec3 MathUtility::ClampVector3(const Vec3& min, const Vec3& max, const Vec3& toClamp) {
    Vec3 out;
    for (glm::length_t i = 0; i < 3; ++i) {
        // The upper bound is tested first, so it wins if the bounds are swapped: min 5, max 3 and
        // value 4 give 3.
        if (toClamp[i] >= max[i]) {
            out[i] = max[i];
        } else if (toClamp[i] <= min[i]) {
            out[i] = min[i];
        } else {
            out[i] = toClamp[i];
        }
    }
    return out;
}

Vec3 MathUtility::AddVector(const Vec3& init, float delta) {
    return init + Vec3(delta);
}

Vec3 MathUtility::DivideVector(const Vec3& dividend, const Vec3& divisor) {
    return dividend / divisor;
}

Vec3 MathUtility::MultiplyVector(const Vec3& init, const Vec3& multiplier) {
    return init * multiplier;
}

float MathUtility::InverseLerp(const Vec3& minVal, const Vec3& maxVal, const Vec3& val) {
    const Vec3 segment = maxVal - minVal;
    const float lengthSq = glm::dot(segment, segment);
    // Guards the division below when both ends coincide.
    if (lengthSq <= 0) {
        return 0;
    }
    // The projection ignores sideways distance: from (0,0,0) to (10,0,0), the point (5,3,0) gives
    // 50 / 100 = 0.5.
    return glm::dot(val - minVal, segment) / lengthSq;
}

float MathUtility::GetNewClampedRotateAngle(float val, float delta, float min, float max) {
    // The angle is not wrapped: 350 plus 20 is compared as 370.
    const float next = val + delta;
    if (next < min) {
        return min;
    }
    if (next > max) {
        return max;
    }
    return next;
}

Vec3 MathUtility::MakeDirectionFromMove(const Vec3& speed) {
    return math::EulerAngles(math::LookRotation(speed, math::kUp));
}

float MathUtility::MakeAngleFromDirection(const Vec3& dir) {
    // The result lies between -180 and 180, and the length of dir does not matter: (0, 2, 0) gives
    // 90.
    return std::atan2(dir.y, dir.x) * kRad2Deg;
}

float MathUtility::MakeUIAngle(const Vec3& initPos, const Vec3& targetPos, float offset) {
    // Points from the target back to the start; height (y) plays no part in the angle.
    const Vec3 d = initPos - targetPos;
    return offset + std::atan2(d.z, d.x) * kRad2Deg;
}

}  // namespace ck
