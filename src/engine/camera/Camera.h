#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ray.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// A camera: where the player looks from. It looks along its object's forward (+Z) axis; the view
/// fills the screen. Conversions follow the screen conventions: screen points in pixels (origin
/// bottom-left, y up), viewport points in 0..1 likewise, and the z of a screen or viewport point is
/// the depth in front of the camera (distance along its forward axis), in world units.
class Camera : public Component {
public:
    /// The main camera: the first enabled camera on an object tagged "MainCamera". Null when none.
    static Camera* Main();
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Designer fields: documented in Describe (Camera.cpp).
    bool orthographic = false;
    float fieldOfView = 60;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    /// Screen width over height.
    float Aspect() const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// The world point seen at screen pixel (x, y) at depth z in front of the camera. With z = 0 a
    /// perspective camera gives its own position.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    /// The ray from the near plane through screen pixel (x, y), pointing away from the camera.
    Ray ScreenPointToRay(const Vec3& screen) const;
    Ray ViewportPointToRay(const Vec3& viewport) const;

    static void Describe(TypeBuilder<Camera>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ck
