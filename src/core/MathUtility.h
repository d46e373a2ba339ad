#pragma once

#include "casualkit/engine/core/Bounds.h"
#include "casualkit/engine/core/Math.h"

namespace ck {

/// Small vector and angle operations shared across the game. Random results come from the game's
/// one generator (Random), component by component in x, y, z order.
class MathUtility {
public:
    /// Each component uniform between the same components of `min` and `max` (both ends included).
    static Vec3 RandomizeVector(const Vec3& min, const Vec3& max);
    /// x from the x range, y from the y range, z again from the x range: three draws.
    static Vec3 RandomizeVector(const Vec2& min, const Vec2& max);
    /// Each component uniform between the box's minimum and maximum corner.
    static Vec3 GetRandomVectorFromBounds(const Bounds& bound);
    /// Per component: `max` when the value is at least `max`, else `min` when it is at most `min`,
    /// else the value.
    static Vec3 ClampVector3(const Vec3& min, const Vec3& max, const Vec3& toClamp);
    /// `delta` added to each component.
    static Vec3 AddVector(const Vec3& init, float delta);
    /// Component-wise quotient.
    static Vec3 DivideVector(const Vec3& dividend, const Vec3& divisor);
    /// Component-wise product.
    static Vec3 MultiplyVector(const Vec3& init, const Vec3& multiplier);
    /// Where `val` lies along the segment from `minVal` to `maxVal`: 0 at `minVal`, 1 at `maxVal`,
    /// unclamped (the projection onto the segment over its squared length). 0 for a segment of no
    /// length.
    static float InverseLerp(const Vec3& minVal, const Vec3& maxVal, const Vec3& val);
    /// `val + delta` clamped into [min, max].
    static float GetNewClampedRotateAngle(float val, float delta, float min, float max);
    /// Euler angles in degrees of the rotation that looks along `speed` (zero for a zero vector).
    static Vec3 MakeDirectionFromMove(const Vec3& speed);
    /// atan2(dir.y, dir.x) in degrees.
    static float MakeAngleFromDirection(const Vec3& dir);
    /// `offset` plus atan2(d.z, d.x) in degrees, with d = initPos - targetPos.
    static float MakeUIAngle(const Vec3& initPos, const Vec3& targetPos, float offset);

    /// Degrees per radian as the game's angle helpers use it.
    static constexpr float kRad2Deg = 57.29578f;
};

}  // namespace ck
