#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/render/Renderer.h"

#include <vector>

namespace ck {

/// A line through a list of points (a guide line through a figure), drawn as a strip `startWidth`
/// wide at the first point and `endWidth` at the last, coloured from `startColor` to `endColor`.
class LineRenderer : public Renderer {
public:
    // Designer fields: documented in Describe (LineRenderer.cpp).
    std::vector<Vec3> positions;
    bool loop = false;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Vec4 startColor{1};
    Vec4 endColor{1};

    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// Grows the list with points at the origin or cuts it; a negative count is 0.
    void SetPositionCount(int count);
    /// Sets point `index`; an index outside the list is an error and changes nothing.
    void SetPosition(int index, const Vec3& position);
    /// Point `index`; the origin (and an error logged) outside the list.
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    /// Point `index` in world space (points are in the object's space unless useWorldSpace).
    Vec3 WorldPosition(int index) const;
    /// Both widths = `width`.
    void SetWidth(float width);
    /// Both colours = `color`.
    void SetColor(const Vec4& color);

    /// The box around the points in world space.
    Bounds WorldBounds() const override;

    static void Describe(TypeBuilder<LineRenderer>& type);
};

}  // namespace ck
