/*
 * Builds, compares and steps rotations and vectors on top of glm, taking angles in degrees and
 * converting to radians around the trigonometric calls. Euler and AngleAxis build quaternions
 * through AxisRotation, which relies on a unit axis. RotateTowards measures the gap with Angle and
 * then covers part of it with Slerp. Directions too short to use get a fixed result, such as the
 * identity, zero or the vector unchanged, instead of a division by almost nothing.
 */
#include "casualkit/engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace ck::math {
namespace {

Quat AxisRotation(float radians, const Vec3& unitAxis) {
    // A quaternion stores the half angle: a 90 degree turn gives w = cos 45° = 0.7071.
    const float half = radians * 0.5f;
    const float s = std::sin(half);
    return Quat(std::cos(half), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

}  // namespace

Quat Euler(const Vec3& degrees) {
    const Vec3 r = degrees * kDegToRad;
    return AxisRotation(r.y, kUp) * AxisRotation(r.x, kRight) * AxisRotation(r.z, kForward);
}

float Repeat360(float angle) {
    // fmod keeps the sign of its input: -30 stays -30 and needs 360 added to become 330.
    float a = std::fmod(angle, 360.f);
    if (a < 0) {
        a += 360.f;
    }
    // fmod of a tiny negative number plus 360 can round to exactly 360.
    return a >= 360.f ? 0.f : a;
}

Vec3 EulerAngles(const Quat& rotation) {
    // For R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[column][row].
    const float r12 = m[2][1];
    // Rounding can push the element just past 1, where asin would return NaN.
    const float sinX = glm::clamp(-r12, -1.f, 1.f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::abs(sinX) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put all of it in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return Vec3(Repeat360(x * kRadToDeg), Repeat360(y * kRadToDeg), Repeat360(z * kRadToDeg));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const float length = glm::length(axis);
    if (length < 1e-9f) {
        return kIdentity;
    }
    return AxisRotation(degrees * kDegToRad, axis / length);
}

Vec3 Normalized(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = Normalized(forward);
    // Normalized returns an exact zero for a vector that is too short, so comparing with 0 is
    // enough.
    if (glm::dot(f, f) == 0) {
        return kIdentity;
    }
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Forward parallel to up: any right-hand axis works; pick one from the world axes.
        r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    // The order matters: forward × right gives +up here, and swapping them would mirror the basis.
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis;
    basis[0] = r;
    basis[1] = u;
    basis[2] = f;
    return glm::normalize(glm::quat_cast(basis));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    if (glm::dot(a, a) == 0 || glm::dot(b, b) == 0) {
        return kIdentity;
    }
    const float d = glm::dot(a, b);
    // For opposite directions both 1 + d and the cross product vanish, leaving nothing to
    // normalise; a half turn about any perpendicular axis does the job.
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(kRight, a);
        // `a` lies along kRight, so the cross product is almost zero and kUp supplies the axis.
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = glm::cross(kUp, a);
        }
        return AxisRotation(kPi, glm::normalize(axis));
    }
    const Vec3 c = glm::cross(a, b);
    // (1 + d, c) is the half-angle quaternion before scaling: at 90 degrees d = 0 and |c| = 1,
    // which normalises to 0.7071 and 0.7071, the cosine and sine of 45°.
    return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the abs; the min keeps acos within its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    // Rotations closer than about 0.16 degrees count as equal, which makes RotateTowards land
    // exactly on its target.
    return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * kRadToDeg;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    t = glm::clamp(t, 0.f, 1.f);
    Quat end = b;
    if (glm::dot(a, b) < 0) {
        // Negating b keeps its rotation but puts it on the near side, so the path takes the short
        // way.
        end = -b;
    }
    return glm::normalize(glm::slerp(a, end, t));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

float Angle(const Vec3& from, const Vec3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) {
        return 0;
    }
    const float c = glm::clamp(glm::dot(from, to) / denominator, -1.f, 1.f);
    return std::acos(c) * kRadToDeg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float unsignedAngle = Angle(from, to);
    // Parallel vectors have a zero cross product and take the positive sign.
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.f : 1.f;
    return unsignedAngle * sign;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test still matters when maxDistance is negative: it prevents dividing by a zero
    // distance.
    if (distance <= maxDistance || distance == 0) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float lengthSq = glm::dot(v, v);
    if (lengthSq > maxLength * maxLength) {
        return v / std::sqrt(lengthSq) * maxLength;
    }
    return v;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    const float n = glm::dot(normal, normal);
    if (n < 1e-15f) {
        return v;
    }
    // Dividing by the squared length lets `normal` have any length.
    return v - normal * (glm::dot(v, normal) / n);
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0;
    }
    // Also works when a > b: for a = 10, b = 0, value = 7.5 it gives -2.5 / -10 = 0.25.
    return glm::clamp((value - a) / (b - a), 0.f, 1.f);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20 below.
    float delta = Repeat360(target - current);
    if (delta > 180.f) {
        delta -= 360.f;
    }
    return delta;
}

}  // namespace ck::math
