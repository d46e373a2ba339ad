#pragma once

#include "casualkit/engine/core/Math.h"

#include <vector>

namespace ck::viewer {

class GpuMesh;
class Texture;

/// How a drawn item is shaded: by the scene's lights, or in its flat colour (user interface, text,
/// unlit materials, lines and particles).
enum class Shading : std::int32_t { Lit = 0, Unlit = 1 };

/// One thing to draw: a mesh, where it is, its colour (alpha below 1 is drawn transparent) and how
/// it is shaded; unlit items may show part of a texture (a glyph of a font atlas).
struct DrawItem {
    const GpuMesh* mesh = nullptr;
    Mat4 transform{1};
    Vec4 color{1};
    Shading shading = Shading::Lit;
    /// Null: plain colour.
    const Texture* texture = nullptr;
    /// The part of the texture shown: offset (x, y) and size (z, w) in texture coordinates.
    Vec4 uvRect{0, 0, 1, 1};
};

/// The items of one pass, in the order they were added. The renderer groups them: opaque items by
/// mesh, shading and texture into instanced draws; transparent ones back to front.
class DrawList {
public:
    void Add(const DrawItem& item) { m_items.push_back(item); }
    void Clear() { m_items.clear(); }
    const std::vector<DrawItem>& Items() const { return m_items; }
    bool Empty() const { return m_items.empty(); }

private:
    std::vector<DrawItem> m_items;
};

}  // namespace ck::viewer
