/*
 * Walks the canvases of the game and turns their elements into flat quads for the overlay. Collect
 * orders the canvases and starts CollectObject on each; that method works out an object's
 * rectangle, adds its shapes and text, and hands the rectangle down to the children. Everything
 * ends as a draw item through AddRect or AddText, appended back to front, so the order of the
 * calls decides what lies on top.
 */
#include "UiDrawer.h"

#include "casualkit/engine/input/Input.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Canvas.h"
#include "casualkit/engine/ui/Dropdown.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/ui/TextInput.h"
#include "casualkit/engine/ui/Toggle.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace ck::viewer {
namespace {

// Shades of the widgets that have no image of their own.
const Vec4 kWidgetFill{0.86f, 0.87f, 0.9f, 1};
const Vec4 kWidgetEdge{0.25f, 0.27f, 0.32f, 1};
const Vec4 kWidgetText{0.1f, 0.1f, 0.12f, 1};

// The rectangle a canvas starts from: the game's whole screen, with its origin at zero.
ScreenRect FullScreen(const Engine& engine) {
    return {Vec2(0),
            Vec2(static_cast<float>(engine.Screen().width), static_cast<float>(engine.Screen().height))};
}

// The rectangle an object is drawn in: its UiRect's, scaled about the pivot like the object.
ScreenRect RectOf(const SceneObject& object, const ScreenRect& parentRect) {
    const auto* uiRect = object.GetComponent<UiRect>();
    // A canvas takes the rectangle it is handed even if it has a UiRect, so neither its own
    // rectangle nor its scale is applied here.
    if (uiRect == nullptr || object.GetComponent<Canvas>() != nullptr) {
        return parentRect;
    }
    ScreenRect rect = uiRect->Rect();
    const Vec3 scale = object.GetTransform().LossyScale();
    const Vec2 pivot = uiRect->PivotScreenPosition();
    // An edge moves away from the pivot by the scale: with the pivot at 150 and scale 2, edges at
    // 100 and 200 go to 50 and 250.
    rect.min = pivot + (rect.min - pivot) * Vec2(scale);
    rect.max = pivot + (rect.max - pivot) * Vec2(scale);
    // A negative scale swaps the edges. Sorting them again keeps the size positive; AddRect would
    // otherwise drop the rectangle.
    return {glm::min(rect.min, rect.max), glm::max(rect.min, rect.max)};
}

}  // namespace

// Keeps a reference to the font, which must outlive this drawer. The atlas is uploaded once, here.
UiDrawer::UiDrawer(const Font& font, GLuint instanceBuffer)
    : m_font(font),
      m_quad(MeshGeometry::Quad(), instanceBuffer),
      m_atlas(font.AtlasWidth(), font.AtlasHeight(), font.AtlasRgba()) {}

void UiDrawer::Collect(const Engine& engine, DrawList& list) const {
    std::vector<Canvas*> canvases = engine.FindAllOfType<Canvas>();
    // Stable, so canvases with the same sortOrder keep the order in which the engine returned
    // them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* canvas : canvases) {
        if (canvas->IsActiveAndEnabled()) {
            CollectObject(canvas->GetObject(), FullScreen(engine), 0, list);
        }
    }
}

void UiDrawer::CollectObject(const SceneObject& object, const ScreenRect& parentRect, int depth,
                             DrawList& list) const {
    // An inactive object cuts off its whole subtree. The canvas itself is depth 0, and depth 64 is
    // still drawn.
    if (depth > kMaxDepth || !object.ActiveInHierarchy()) {
        return;
    }
    const ScreenRect rect = RectOf(object, parentRect);
    const auto* widget = object.GetComponent<Selectable>();
    // White leaves the colours it multiplies unchanged, so objects that are not widgets need no
    // separate path.
    const Vec4 tint = widget != nullptr ? StateTint(*widget, rect) : Vec4(1);

    const auto* image = object.GetComponent<Image>();
    if (image != nullptr && image->IsEnabled()) {
        ScreenRect filled = rect;
        // Only the right edge moves: a rectangle from 100 to 300 with fillAmount 0.25 ends at 150.
        // At 0 it has no width and AddRect skips it.
        filled.max.x = rect.min.x + rect.Size().x * std::clamp(image->fillAmount, 0.f, 1.f);
        AddRect(filled, image->color * tint, list);
    }
    // The first matching widget type wins. Except for the toggle's box, the plain fills below are
    // used only when the object has no Image component; a disabled one still suppresses them.
    if (const auto* toggle = object.GetComponent<Toggle>()) {
        // A box at the left of the rectangle, checked when on.
        const float side = std::min(rect.Size().x, rect.Size().y) * 0.8f;
        // The left gap equals the gaps above and below when the height is the smaller side: a
        // height of 40 gives a box of 32, placed 4 pixels in.
        const Vec2 min{rect.min.x + side * 0.125f, rect.Center().y - side * 0.5f};
        const ScreenRect box{min, min + Vec2(side)};
        AddRect(box, kWidgetFill * tint, list);
        AddFrame(box, std::max(2.f, side * 0.08f), kWidgetEdge, list);
        if (toggle->isOn) {
            // Inset by a quarter of the side all round, so a box of 32 gets a mark of 16 in its
            // middle.
            AddRect({box.min + Vec2(side * 0.25f), box.max - Vec2(side * 0.25f)}, kWidgetEdge, list);
        }
    } else if (const auto* dropdown = object.GetComponent<Dropdown>()) {
        if (image == nullptr) {
            AddRect(rect, kWidgetFill * tint, list);
        }
        AddFrame(rect, 2, kWidgetEdge, list);
        // The text is half as tall as the rectangle but at least 12: a height of 40 gives 20, a
        // height of 20 gives 12.
        AddText(dropdown->CaptionText(), rect, std::max(12.f, rect.Size().y * 0.5f), kWidgetText, 0, list);
        // The drop-down mark: a small square at the right end.
        const float mark = rect.Size().y * 0.3f;
        const Vec2 centre{rect.max.x - rect.Size().y * 0.5f, rect.Center().y};
        AddRect({centre - Vec2(mark * 0.5f), centre + Vec2(mark * 0.5f)}, kWidgetEdge, list);
    } else if (const auto* input = object.GetComponent<TextInput>()) {
        if (image == nullptr) {
            AddRect(rect, Vec4(1, 1, 1, 1) * tint, list);
        }
        AddFrame(rect, 2, kWidgetEdge, list);
        AddText(input->text, rect, std::max(12.f, rect.Size().y * 0.5f), kWidgetText, 0, list);
    } else if (widget != nullptr && image == nullptr) {
        AddRect(rect, kWidgetFill * tint, list);  // a button without an image of its own
    }
    const auto* text = object.GetComponent<Text>();
    if (text != nullptr && text->IsEnabled()) {
        // Added after the widget's shapes so that a caption on the same object lies over them. The
        // state tint is not applied to it.
        AddText(text->PlainText(), rect, text->fontSize, text->color, 0.5f, list);
    }
    for (const Transform* child : object.GetTransform().Children()) {
        CollectObject(child->GetObject(), rect, depth + 1, list);
    }
}

Vec4 UiDrawer::StateTint(const Selectable& widget, const ScreenRect& rect) {
    // Tested before the pointer, so a widget that is not interactable looks the same whether or
    // not the pointer is over it.
    if (!widget.IsInteractable()) {
        return {0.6f, 0.6f, 0.6f, 0.6f};
    }
    const Vec3 pointer = Input::PointerPosition();
    // Only the rectangle is tested: a widget covered by another element still changes its shade
    // under the pointer.
    if (!rect.Contains(Vec2(pointer))) {
        return Vec4(1);
    }
    return Input::GetPointer() ? Vec4(0.72f, 0.72f, 0.72f, 1) : Vec4(0.9f, 0.9f, 0.9f, 1);
}

void UiDrawer::AddRect(const ScreenRect& rect, const Vec4& color, DrawList& list) const {
    const Vec2 size = rect.Size();
    // Callers rely on this to drop empty, inverted or fully transparent rectangles.
    if (size.x <= 0 || size.y <= 0 || color.w <= 0) {
        return;
    }
    DrawItem item;
    item.mesh = &m_quad;
    // Maps a quad running from 0 to 1 onto the rectangle: for (10, 20) to (110, 60), corner (1, 1)
    // is scaled to (100, 40) and then moved to (110, 60).
    item.transform = glm::scale(glm::translate(Mat4(1), Vec3(rect.min, 0)), Vec3(size, 1));
    item.color = color;
    item.shading = Shading::Unlit;
    list.Add(item);
}

void UiDrawer::AddFrame(const ScreenRect& rect, float width, const Vec4& color, DrawList& list) const {
    AddRect({rect.min, {rect.max.x, rect.min.y + width}}, color, list);
    AddRect({{rect.min.x, rect.max.y - width}, rect.max}, color, list);
    // The side strips stop short of the top and bottom ones, so a translucent colour is not
    // blended twice at the corners.
    AddRect({{rect.min.x, rect.min.y + width}, {rect.min.x + width, rect.max.y - width}}, color, list);
    AddRect({{rect.max.x - width, rect.min.y + width}, {rect.max.x, rect.max.y - width}}, color, list);
}

void UiDrawer::AddText(std::string_view text, const ScreenRect& rect, float size, const Vec4& color,
                       float align, DrawList& list) const {
    if (text.empty() || size <= 0 || color.w <= 0) {
        return;
    }
    const float margin = align < 0.5f ? size * 0.4f : 0;
    const float width = m_font.Width(text, size);
    // Text is neither wrapped nor cut: a centred line wider than the rectangle sticks out equally
    // on both sides.
    const float x = align < 0.5f ? rect.min.x + margin : rect.Center().x - width * 0.5f;
    // The line's box (ascent over descent) centred on the rectangle's middle.
    const float baseline = rect.Center().y - (m_font.Ascent(size) - m_font.Descent(size)) * 0.5f;
    // With the middle at 50, an ascent of 15 and a descent of 5, the baseline is 45 and the line
    // runs from 40 to 60.
    for (const PlacedGlyph& glyph : m_font.Layout(text, {x, baseline}, size)) {
        DrawItem item;
        item.mesh = &m_quad;
        item.transform =
            glm::scale(glm::translate(Mat4(1), Vec3(glyph.min, 0)), Vec3(glyph.max - glyph.min, 1));
        item.color = color;
        item.shading = Shading::Unlit;
        item.texture = &m_atlas;
        item.uvRect = glyph.uvRect;
        list.Add(item);
    }
}

}  // namespace ck::viewer
