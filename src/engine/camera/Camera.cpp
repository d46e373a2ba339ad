/*
 * Converts points between world, viewport and screen space, working from the object's transform
 * and the current screen size on each call, with no cached matrix. Viewport space is the middle
 * step: screen conversions scale by the pixel size and pass on to the viewport ones, and rays
 * start from ViewportToWorldPoint. Enabling and disabling a camera adds it to and removes it from
 * the engine's CameraSystem, where Main looks.
 */
#include "casualkit/engine/camera/Camera.h"

#include "casualkit/engine/camera/CameraSystem.h"
#include "casualkit/engine/camera/Screen.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"

#include <cmath>

namespace ck {
namespace {

// A point exactly in the camera's plane has no perspective projection; it is nudged this far in
// front so that conversions stay finite.
constexpr float kMinDepth = 1e-6f;

}  // namespace

Camera* Camera::Main() {
    const CameraSystem* system = CameraSystem::Current();
    return system ? system->Main() : nullptr;
}

float Camera::Aspect() const {
    const Vec2 size = Screen::Size();
    return size.x / size.y;
}

// With orthographicSize 5 and aspect 0.5 the half width is 2.5, so a point 1.25 to the right of
// the axis gets x = 1.25 / 2.5 * 0.5 + 0.5 = 0.75.
Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform& t = GetTransform();
    // Takes off the position first, then the rotation. The object's scale plays no part.
    const Vec3 view = glm::inverse(t.Rotation()) * (world - t.Position());
    float halfHeight = orthographicSize;
    float scale = 1;
    if (!orthographic) {
        // This is half the view's height at depth 1 (about 0.577 for 60 degrees); dividing by
        // depth brings the point to that same distance.
        halfHeight = std::tan(fieldOfView * 0.5f * math::kDegToRad);
        // A point behind the camera keeps its negative depth, so its x and y come out mirrored;
        // callers tell it by the negative z of the result, which is the depth before any nudge.
        const float depth = std::abs(view.z) < kMinDepth ? kMinDepth : view.z;
        scale = 1 / depth;
    }
    const float halfWidth = halfHeight * Aspect();
    return {view.x * scale / halfWidth * 0.5f + 0.5f, view.y * scale / halfHeight * 0.5f + 0.5f, view.z};
}

// Undoes WorldToViewportPoint: x = 0.75 becomes 0.5 on the -1..1 scale, and times a half width of
// 2.5 gives 1.25 again. In perspective the offsets grow with depth; in orthographic they do not.
Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const Transform& t = GetTransform();
    float halfHeight = orthographicSize;
    float depthScale = 1;
    if (!orthographic) {
        halfHeight = std::tan(fieldOfView * 0.5f * math::kDegToRad);
        depthScale = viewport.z;
    }
    const float halfWidth = halfHeight * Aspect();
    const Vec3 view((viewport.x * 2 - 1) * halfWidth * depthScale,
                    (viewport.y * 2 - 1) * halfHeight * depthScale, viewport.z);
    return t.Position() + t.Rotation() * view;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    const Vec2 size = Screen::Size();
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    const Vec2 size = Screen::Size();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// Orthographic rays all run along the forward axis and differ only in origin. Perspective rays fan
// out from the camera's position, so the near point minus that position gives the direction.
Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
    const Vec3 nearPoint = ViewportToWorldPoint(Vec3(viewport.x, viewport.y, nearClipPlane));
    if (orthographic) {
        return {nearPoint, GetTransform().Forward()};
    }
    return {nearPoint, math::Normalized(nearPoint - GetTransform().Position())};
}

// A camera that is enabled again is registered anew and goes to the end of the order, which can
// change which one Main returns. In an engine without a CameraSystem nothing is registered.
void Camera::OnEnable() {
    if (CameraSystem* system = GetEngine().GetSystem<CameraSystem>()) {
        system->Register(*this);
    }
}

void Camera::OnDisable() {
    if (CameraSystem* system = GetEngine().GetSystem<CameraSystem>()) {
        system->Unregister(*this);
    }
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Doc(
        "A camera looking along its object's forward axis; the main camera is the one tagged MainCamera.");
    type.Field("orthographic", &Camera::orthographic)
        .Doc("Orthographic projection (parallel rays) instead of perspective. Default false.");
    // The range keeps the half angle between 0.5 and 89.5 degrees: at 0 the view would have no
    // height to divide by, and towards 90 the tangent grows without bound.
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Unit("degrees")
        .Range(1, 179)
        .Doc("Vertical field of view in degrees, for perspective. Default 60.");
    type.Field("orthographicSize", &Camera::orthographicSize)
        .Min(0)
        .Doc("Half the view's height in world units, for orthographic. Default 5.");
    type.Field("nearClipPlane", &Camera::nearClipPlane)
        .Unit("m")
        .Min(0)
        .Doc("Distance of the near clipping plane in world units. Default 0.3.");
    type.Field("farClipPlane", &Camera::farClipPlane)
        .Unit("m")
        .Min(0)
        .Doc("Distance of the far clipping plane in world units. Default 1000.");
}

}  // namespace ck
