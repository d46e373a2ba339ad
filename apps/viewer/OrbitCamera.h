#pragma once

#include "ViewCamera.h"

namespace ck::viewer {

/// A free camera that circles a point, for looking at a level from any side: drag with the right
/// mouse button to turn around the point, scroll to come closer or go back, drag with the middle
/// button to move the point.
class OrbitCamera {
public:
    /// Starts from a camera at `eye` looking along `forward` at a point `distance` ahead.
    void LookFrom(const Vec3& eye, const Vec3& forward, float distance);
    /// Turns by mouse pixels (right drag).
    void Turn(float dx, float dy);
    /// Moves the point by mouse pixels (middle drag).
    void Pan(float dx, float dy);
    /// Scroll steps; positive comes closer.
    void Zoom(float steps);

    Vec3 Eye() const;
    Quat Rotation() const;
    ViewCamera View(float aspect) const;

private:
    Vec3 m_target{0};
    float m_yaw = 0;     // degrees about +Y; 0 looks along +Z
    float m_pitch = 20;  // degrees; positive looks down
    float m_distance = 12;
};

}  // namespace ck::viewer
