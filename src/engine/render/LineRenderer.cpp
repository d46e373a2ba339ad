/*
 * Keeps an editable list of points and answers where they lie in the world. The setters change the
 * public fields directly, and nothing is cached, so WorldPosition and WorldBounds reflect the
 * current points and transform on each call. WorldBounds goes through WorldPosition, which goes
 * through GetPosition, so the index check and the choice of space are each made in one place.
 */
#include "casualkit/engine/render/LineRenderer.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

namespace ck {

void LineRenderer::SetPositionCount(int count) {
    // The clamp comes before the cast, because a negative count turned into size_t would ask for
    // an enormous list. Points that survive the resize keep their values.
    positions.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    // With three points the valid indices are 0 to 2; PositionCount() itself is already outside.
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer on {0}: no point {1} (it has {2})", GetObject().Path(), index,
                   PositionCount());
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer on {0}: no point {1} (it has {2})", GetObject().Path(), index,
                   PositionCount());
        return Vec3(0);
    }
    return positions[static_cast<std::size_t>(index)];
}

Vec3 LineRenderer::WorldPosition(int index) const {
    const Vec3 point = GetPosition(index);
    // With useWorldSpace off, a bad index gives the object's own position, since GetPosition's
    // fallback origin is transformed like a real point.
    return useWorldSpace ? point : GetTransform().TransformPoint(point);
}

void LineRenderer::SetWidth(float width) {
    startWidth = width;
    endWidth = width;
}

void LineRenderer::SetColor(const Vec4& color) {
    startColor = color;
    endColor = color;
}

Bounds LineRenderer::WorldBounds() const {
    if (positions.empty()) {
        // A line without points still has a place: a box of no size at the object.
        return {GetTransform().Position(), Vec3(0)};
    }
    // Starts from the first point, not from the origin, which would stretch the box to a place the
    // line may never go. The box covers the points alone and does not add the line's width.
    Bounds bounds{WorldPosition(0), Vec3(0)};
    for (int i = 1; i < PositionCount(); ++i) {
        bounds.Encapsulate(WorldPosition(i));
    }
    return bounds;
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Base<Renderer>().Doc("A line through a list of points, with widths and colours along it.");
    type.Field("positions", &LineRenderer::positions)
        .Doc(
            "The points in order, in metres (world space, or the object's with useWorldSpace off). "
            "Default none.");
    type.Field("loop", &LineRenderer::loop).Doc("Joins the last point back to the first. Default false.");
    type.Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Doc("The points are world positions; off: they move with the object. Default true.");
    type.Field("startWidth", &LineRenderer::startWidth)
        .Unit("m")
        .Min(0)
        .Doc("Width at the first point. Default 0.1.");
    type.Field("endWidth", &LineRenderer::endWidth)
        .Unit("m")
        .Min(0)
        .Doc("Width at the last point. Default 0.1.");
    type.Field("startColor", &LineRenderer::startColor)
        .AsColor()
        .Doc("Colour at the first point. Default opaque white.");
    type.Field("endColor", &LineRenderer::endColor)
        .AsColor()
        .Doc("Colour at the last point. Default opaque white.");
    type.Operation("SetPositionCount", &LineRenderer::SetPositionCount,
                   "Grows the point list with points at the origin, or cuts it.");
    type.Operation("SetWidth", &LineRenderer::SetWidth, "Sets both widths.");
}

}  // namespace ck
