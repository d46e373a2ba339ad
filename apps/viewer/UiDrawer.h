#pragma once

#include "DrawList.h"
#include "Font.h"
#include "GpuMesh.h"
#include "Texture.h"
#include "casualkit/engine/ui/UiRect.h"

#include <memory>
#include <string_view>

namespace ck {
class Engine;
class SceneObject;
class Selectable;
}  // namespace ck

namespace ck::viewer {

/// Turns the game's user interface into overlay draw items, in screen pixels: every canvas, lowest
/// sort order first, each in hierarchy order. An element's rectangle is its UiRect's (scaled about
/// its pivot by its object's scale); an object without one fills its parent's. Images are coloured
/// rectangles (their sprite is not drawn yet), filled from the left to their fill amount; texts are
/// centred in their rectangle; buttons, toggles, drop-downs and text inputs are simple shapes whose
/// shade shows their state (normal, under the pointer, pressed, not interactable).
class UiDrawer {
public:
    UiDrawer(const Font& font, GLuint instanceBuffer);

    /// Adds the user interface of every loaded scene to `list`.
    void Collect(const Engine& engine, DrawList& list) const;

    /// How deep a canvas tree is followed; deeper objects are not drawn.
    static constexpr int kMaxDepth = 64;

private:
    void CollectObject(const SceneObject& object, const ScreenRect& parentRect, int depth,
                       DrawList& list) const;
    void AddRect(const ScreenRect& rect, const Vec4& color, DrawList& list) const;
    void AddFrame(const ScreenRect& rect, float width, const Vec4& color, DrawList& list) const;
    /// `align` 0: left (after a margin), 0.5: centred.
    void AddText(std::string_view text, const ScreenRect& rect, float size, const Vec4& color, float align,
                 DrawList& list) const;
    /// How a widget's state changes its shade.
    static Vec4 StateTint(const Selectable& widget, const ScreenRect& rect);

    const Font& m_font;
    GpuMesh m_quad;
    Texture m_atlas;
};

}  // namespace ck::viewer
