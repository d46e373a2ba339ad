#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// An axis-aligned rectangle in screen pixels.
struct ScreenRect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    /// Edges count as inside.
    bool Contains(const Vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

/// The rectangle of a user-interface element, placed inside its parent's rectangle (the nearest
/// UiRect above it; a Canvas fills the screen). Units are canvas pixels, which are screen pixels.
///
/// The anchors are fractions of the parent rectangle (0 = left or bottom edge, 1 = right or top).
/// With both anchors at one point (the default, the parent's centre) the element has the size
/// `sizeDelta` and its pivot sits `anchoredPosition` away from that point; with anchors apart, the
/// element stretches with its parent and `sizeDelta` is added to the anchored span. Rotation and
/// scale live in the object's Transform and do not change the rectangle used for taps.
class UiRect : public Component {
public:
    // Designer fields: documented in Describe (UiRect.cpp).
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    /// Width and height in pixels.
    Vec2 Size() const;
    /// Changes sizeDelta so that the rectangle gets this size under its current anchors.
    void SetSize(const Vec2& size);
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// The rectangle on the screen.
    ScreenRect Rect() const;
    /// The rectangle this one is placed in (the parent's, or the screen).
    ScreenRect ParentRect() const;
    /// Where the pivot is on the screen, in pixels.
    Vec2 PivotScreenPosition() const;
    /// Moves the element (its anchoredPosition) so that its pivot is at `screenPoint`.
    void SetPivotScreenPosition(const Vec2& screenPoint);

    static void Describe(TypeBuilder<UiRect>& type);
};

}  // namespace ck
