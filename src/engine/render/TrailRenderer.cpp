/*
 * Keeps a queue of timed world positions as the trail behind an object. OnAfterTick first drops
 * expired points from the front, then may add the current position at the back. The queue thus
 * stays in order of time with the oldest point in front, which lets the expiry stop at the first
 * point still young enough.
 */
#include "casualkit/engine/render/TrailRenderer.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void TrailRenderer::OnAfterTick() {
    const double now = Time::Now();
    // A point laid at 2 s with a time of 5 is still there at exactly 7 s and goes on the first
    // frame after. This runs before the emitting test, so a stopped trail still fades out.
    while (!m_points.empty() && now - m_points.front().time > static_cast<double>(time)) {
        m_points.pop_front();
    }
    if (!emitting) {
        return;
    }
    const Vec3 position = GetTransform().Position();
    const float minDistance = std::max(minVertexDistance, 0.f);
    // Measured from the last point laid, not the last frame, so slow movement adds up: at 0.04 m a
    // frame and a minimum of 0.1, every third frame lays a point. A minimum of 0 lays one every
    // frame, even at rest.
    if (m_points.empty() || glm::distance(m_points.back().position, position) >= minDistance) {
        m_points.push_back({position, now});
    }
}

void TrailRenderer::Clear() {
    m_points.clear();
}

// Alpha is overwritten at both ends too, so a fade set through endColor is lost.
void TrailRenderer::SetColor(const Vec4& color) {
    startColor = color;
    endColor = color;
}

Bounds TrailRenderer::WorldBounds() const {
    if (m_points.empty()) {
        return {GetTransform().Position(), Vec3(0)};
    }
    Bounds bounds{m_points.front().position, Vec3(0)};
    for (const Point& point : m_points) {
        bounds.Encapsulate(point.position);
    }
    return bounds;
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
    type.Base<Renderer>().Doc("A trail of points left behind the moving object, each kept for a time.");
    type.Field("time", &TrailRenderer::time)
        .Unit("s")
        .Min(0)
        .Doc("Game seconds a point stays before it goes. Default 5.");
    type.Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Unit("m")
        .Min(0)
        .Doc("How far the object moves before it lays a new point. Default 0.1.");
    type.Field("startWidth", &TrailRenderer::startWidth)
        .Unit("m")
        .Min(0)
        .Doc("Width at the object. Default 0.1.");
    type.Field("endWidth", &TrailRenderer::endWidth)
        .Unit("m")
        .Min(0)
        .Doc("Width at the oldest point. Default 0.1.");
    type.Field("startColor", &TrailRenderer::startColor)
        .AsColor()
        .Doc("Colour at the object. Default opaque white.");
    type.Field("endColor", &TrailRenderer::endColor)
        .AsColor()
        .Doc("Colour at the oldest point. Default opaque white.");
    type.Field("emitting", &TrailRenderer::emitting)
        .Doc("Lays new points; off: the trail only ages. Default true.");
    type.Operation("Clear", &TrailRenderer::Clear, "Removes every point.");
    type.Operation("SetEmitting", &TrailRenderer::SetEmitting, "Starts or stops laying new points.");
}

}  // namespace ck
