#pragma once

#include "casualkit/engine/core/Math.h"

namespace ck {
class Camera;
}

namespace ck::viewer {

/// Where a frame is seen from, as the graphics card wants it: a view and a projection matrix in
/// OpenGL's conventions (the view looks down -Z). The engine's world looks down +Z from a camera,
/// so the view matrix mirrors Z; mirrored geometry winds the other way, which the renderer knows.
struct ViewCamera {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 eye{0};

    Mat4 ViewProjection() const { return projection * view; }
    /// Distance in front of the camera (positive ahead).
    float Depth(const Vec3& world) const { return -(view * Vec4(world, 1)).z; }

    /// The view of a game camera on a screen of that aspect (width over height).
    static ViewCamera From(const Camera& camera, float aspect);
    /// A camera at `eye` turned by `rotation` (the engine's convention: forward is rotation · +Z).
    static ViewCamera Perspective(const Vec3& eye, const Quat& rotation, float verticalFovDegrees,
                                  float aspect, float nearPlane, float farPlane);
    /// Screen pixels, origin bottom-left: the user-interface pass.
    static ViewCamera Screen(float width, float height);
};

}  // namespace ck::viewer
