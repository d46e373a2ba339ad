/*
 * Holds a target point, yaw, pitch and a distance, and works out the eye from them on each call,
 * so turning and zooming leave the target where it is.
 */
#include "OrbitCamera.h"

#include <algorithm>
#include <cmath>

namespace ck::viewer {
namespace {

constexpr float kDegreesPerPixel = 0.3f;
constexpr float kZoomPerStep = 0.9f;
constexpr float kMinDistance = 0.5f;
constexpr float kMaxDistance = 500.f;

}  // namespace

void OrbitCamera::LookFrom(const Vec3& eye, const Vec3& forward, float distance) {
    // A forward too short to normalise falls back to +Z instead of dividing by zero.
    const Vec3 f = glm::length(forward) > 1e-6f ? glm::normalize(forward) : Vec3(0, 0, 1);
    m_distance = std::clamp(distance, kMinDistance, kMaxDistance);
    // Taking the clamped distance here keeps the eye in place when `distance` was out of range.
    m_target = eye + f * m_distance;
    m_yaw = std::atan2(f.x, f.z) * math::kRadToDeg;
    m_pitch = -std::asin(std::clamp(f.y, -1.f, 1.f)) * math::kRadToDeg;
}

void OrbitCamera::Turn(float dx, float dy) {
    m_yaw += dx * kDegreesPerPixel;
    m_pitch = std::clamp(m_pitch + dy * kDegreesPerPixel, -89.f, 89.f);
}

void OrbitCamera::Pan(float dx, float dy) {
    const Quat rotation = Rotation();
    // Grows with distance: from 12 away, 100 pixels move the target 2.4 units.
    const float perPixel = m_distance * 0.002f;
    m_target += rotation * Vec3(-dx * perPixel, dy * perPixel, 0);
}

void OrbitCamera::Zoom(float steps) {
    // Steps multiply: one takes 12 to 10.8.
    m_distance = std::clamp(m_distance * std::pow(kZoomPerStep, steps), kMinDistance, kMaxDistance);
}

Quat OrbitCamera::Rotation() const {
    return math::Euler(Vec3(m_pitch, m_yaw, 0));
}

Vec3 OrbitCamera::Eye() const {
    return m_target - (Rotation() * Vec3(0, 0, 1)) * m_distance;
}

ViewCamera OrbitCamera::View(float aspect) const {
    return ViewCamera::Perspective(Eye(), Rotation(), 60, aspect, 0.1f, 2000);
}

}  // namespace ck::viewer
