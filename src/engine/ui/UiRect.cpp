/*
 * Works out where a UI element lies on the screen from its anchors, offset, size and pivot. Rect
 * asks ParentRect, which asks the nearest UiRect above for its Rect, and so on up to a canvas or
 * the screen. Nothing is cached, so a change to an ancestor shows at the next call, and each call
 * pays for the walk.
 */
#include "casualkit/engine/ui/UiRect.h"

#include "casualkit/engine/camera/Screen.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Canvas.h"

namespace ck {
namespace {

ScreenRect FullScreen() {
    return {Vec2(0), Screen::Size()};
}

// A rectangle whose object also has a Canvas is the whole screen, whatever its own fields say.
bool IsCanvas(const SceneObject& object) {
    return object.GetComponent<Canvas>() != nullptr;
}

}  // namespace

ScreenRect UiRect::ParentRect() const {
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        // Objects with neither component are skipped. One with both a UiRect and a Canvas still
        // yields the whole screen, because Rect checks for the canvas first.
        if (const auto* rect = t->GetObject().GetComponent<UiRect>()) {
            return rect->Rect();
        }
        if (IsCanvas(t->GetObject())) {
            return FullScreen();
        }
    }
    return FullScreen();
}

Vec2 UiRect::Size() const {
    if (IsCanvas(GetObject())) {
        return Screen::Size();
    }
    return ParentRect().Size() * (anchorMax - anchorMin) + sizeDelta;
}

void UiRect::SetSize(const Vec2& size) {
    // The inverse of Size: in a parent 1000 wide with anchors at 0 and 1, a width of 980 gives a
    // sizeDelta of -20.
    sizeDelta = size - ParentRect().Size() * (anchorMax - anchorMin);
}

Vec2 UiRect::PivotScreenPosition() const {
    const ScreenRect rect = Rect();
    return rect.min + rect.Size() * pivot;
}

void UiRect::SetPivotScreenPosition(const Vec2& screenPoint) {
    // anchoredPosition enters Rect unscaled, so shifting it by the missing distance moves the
    // pivot by exactly that distance.
    anchoredPosition += screenPoint - PivotScreenPosition();
}

ScreenRect UiRect::Rect() const {
    if (IsCanvas(GetObject())) {
        return FullScreen();
    }
    const ScreenRect parent = ParentRect();
    const Vec2 parentSize = parent.Size();
    const Vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    // The anchor reference point is where the pivot would sit with a zero offset.
    const Vec2 anchorLow = parent.min + parentSize * anchorMin;
    const Vec2 anchorHigh = parent.min + parentSize * anchorMax;
    // With a parent from (0, 0) to (1000, 500) and default fields, this is (500, 250), and the
    // rectangle runs from (450, 200) to (550, 300). With anchors apart, the pivot fraction also
    // picks the reference point within the anchored span.
    const Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const Vec2 min = pivotPoint - size * pivot;
    return {min, min + size};
}

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Doc("The rectangle of a user-interface element inside its parent's rectangle, in pixels.");
    type.Field("anchorMin", &UiRect::anchorMin)
        .Doc("Lower-left anchor, as a fraction of the parent. Default (0.5, 0.5).");
    type.Field("anchorMax", &UiRect::anchorMax)
        .Doc("Upper-right anchor, as a fraction of the parent. Default (0.5, 0.5).");
    type.Field("anchoredPosition", &UiRect::anchoredPosition)
        .Unit("px")
        .Doc("Offset in pixels from the anchor point to the pivot. Default (0, 0).");
    type.Field("sizeDelta", &UiRect::sizeDelta)
        .Unit("px")
        .Doc("Pixels added to the anchored span; with point anchors, the size. Default (100, 100).");
    type.Field("pivot", &UiRect::pivot)
        .Doc(
            "The point that anchoredPosition places, as a fraction of the element itself. Default (0.5, "
            "0.5).");
}

}  // namespace ck
