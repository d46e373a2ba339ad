/*
 * Builds the view and projection matrices for game cameras, free cameras and the overlay. From
 * limits the clip planes, passes perspective cameras on to Perspective and builds orthographic
 * ones itself; both take their view matrix from ViewOf. Screen leaves the view as identity.
 */
#include "ViewCamera.h"

#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace ck::viewer {
namespace {

// The mirror comes after the inverse, in camera space: a point 5 ahead of the eye has z = 5, then
// -5, and Depth turns that back into 5.
Mat4 ViewOf(const Vec3& eye, const Quat& rotation) {
    const Mat4 world = glm::translate(Mat4(1), eye) * glm::mat4_cast(rotation);
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

}  // namespace

ViewCamera ViewCamera::From(const Camera& camera, float aspect) {
    const Transform& transform = camera.GetObject().GetTransform();
    const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    // Keeps far beyond near, since equal planes would make the projection divide by zero: near 0.5
    // and far 0.5 give far 0.5005.
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 1.001f);
    if (!camera.orthographic) {
        return Perspective(transform.Position(), transform.Rotation(), camera.fieldOfView, aspect, nearPlane,
                           farPlane);
    }
    ViewCamera view;
    view.eye = transform.Position();
    view.view = ViewOf(view.eye, transform.Rotation());
    // orthographicSize is half the visible height: 5 at aspect 2 shows 20 by 10 units.
    const float halfHeight = camera.orthographicSize;
    view.projection =
        glm::ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, nearPlane, farPlane);
    return view;
}

ViewCamera ViewCamera::Perspective(const Vec3& eye, const Quat& rotation, float verticalFovDegrees,
                                   float aspect, float nearPlane, float farPlane) {
    ViewCamera view;
    view.eye = eye;
    view.view = ViewOf(eye, rotation);
    const float fov = std::clamp(verticalFovDegrees, 1.f, 179.f) * math::kDegToRad;
    view.projection = glm::perspective(fov, std::max(aspect, 1e-3f), nearPlane, farPlane);
    return view;
}

ViewCamera ViewCamera::Screen(float width, float height) {
    ViewCamera view;
    view.projection = glm::ortho(0.f, width, 0.f, height, -1.f, 1.f);
    return view;
}

}  // namespace ck::viewer
