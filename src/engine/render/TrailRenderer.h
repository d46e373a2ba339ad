#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/render/Renderer.h"

#include <deque>

namespace ck {

/// A trail left behind a moving object: after each frame's movement (OnAfterTick) the object's
/// position becomes a new point once it is at least `minVertexDistance` from the last one, and every
/// point older than `time` seconds of game time goes. The trail runs from its oldest point (width
/// `endWidth`, `endColor`) to the newest (`startWidth`, `startColor`).
///
/// | frame                                   | points                                   |
/// |-----------------------------------------|------------------------------------------|
/// | first frame while enabled and emitting  | the object's position                    |
/// | moved less than minVertexDistance       | unchanged                                |
/// | moved minVertexDistance or more         | one more, at the object's position       |
/// | a point is older than `time`            | that point goes (not emitting: as well)  |
///
/// While disabled nothing is added or aged; the points stay as they were.
class TrailRenderer : public Renderer {
public:
    /// One point of the trail and the game time it was laid.
    struct Point {
        Vec3 position{0};
        double time = 0;
    };

    // Designer fields: documented in Describe (TrailRenderer.cpp).
    float time = 5;
    float minVertexDistance = 0.1f;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Vec4 startColor{1};
    Vec4 endColor{1};
    bool emitting = true;

    /// The points, oldest first, in world space.
    const std::deque<Point>& Points() const { return m_points; }
    int PositionCount() const { return static_cast<int>(m_points.size()); }
    /// Removes every point.
    void Clear();
    void SetEmitting(bool on) { emitting = on; }
    /// Both colours = `color`.
    void SetColor(const Vec4& color);

    /// The box around the points.
    Bounds WorldBounds() const override;

    static void Describe(TypeBuilder<TrailRenderer>& type);

protected:
    void OnAfterTick() override;

private:
    std::deque<Point> m_points;
};

}  // namespace ck
