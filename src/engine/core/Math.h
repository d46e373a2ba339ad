#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <type_traits>

namespace ck {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Space conventions of the game: +X right, +Y up, +Z forward, metres, angles in degrees at the API.
namespace math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.f;
inline constexpr float kRadToDeg = 180.f / kPi;
/// Two vectors are equal when their squared distance is below this.
inline constexpr float kVectorEpsilonSq = 1e-10f;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Quat kIdentity{1, 0, 0, 0};

/// Rotation from Euler angles in degrees, applied z first, then x, then y, about the world axes
/// (q = qy * qx * qz). Euler(0, 90, 0) turns +Z into +X.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
/// The Euler angles of a rotation in the order above, each in [0, 360).
Vec3 EulerAngles(const Quat& rotation);
/// Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives the identity).
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible; identity for a
/// zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
/// Shortest rotation turning direction `from` into direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
/// Turns `from` towards `to` by at most `maxDegrees`, never beyond `to`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Spherical interpolation along the short way; `t` clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Angle in degrees between two rotations, in [0, 180].
float Angle(const Quat& a, const Quat& b);

inline Vec3 Forward(const Quat& q) {
    return q * kForward;
}
inline Vec3 Right(const Quat& q) {
    return q * kRight;
}
inline Vec3 Up(const Quat& q) {
    return q * kUp;
}

/// Vector equality of the game: squared distance below kVectorEpsilonSq.
inline bool Equal(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < kVectorEpsilonSq;
}
/// Unsigned angle in degrees between two directions, in [0, 180]; 0 when either is zero.
float Angle(const Vec3& from, const Vec3& to);
/// Angle from `from` to `to` in degrees, negative when cross(from, to) points against `axis`.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
/// Unit vector of `v`, or zero when `v` is too short to have a direction.
Vec3 Normalized(const Vec3& v);
/// Moves `current` towards `target` by at most `maxDistance`.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
/// `v` with its length limited to `maxLength`.
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
/// Projection of `v` onto the plane with normal `normal`.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * glm::clamp(t, 0.f, 1.f);
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * glm::clamp(t, 0.f, 1.f);
}
/// Where `value` lies between `a` and `b`, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
/// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// `angle` wrapped into [0, 360).
float Repeat360(float angle);

/// a + b, held at the type's limits instead of wrapping round (a wallet of 2,147,483,640 coins that
/// earns 10 stays full, it does not become negative). For counters and currencies that are saved.
template <class I>
constexpr I AddSaturated(I a, I b) {
    static_assert(std::is_integral_v<I>);
    I sum{};
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
    }
    return sum;
}
/// a × b, held at the type's limits instead of wrapping round.
template <class I>
constexpr I MultiplySaturated(I a, I b) {
    static_assert(std::is_integral_v<I>);
    I product{};
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) == (b < 0) ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
    }
    return product;
}

}  // namespace math
}  // namespace ck
