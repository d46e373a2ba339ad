#pragma once

#include "casualkit/engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck::viewer {

/// A glyph placed on the screen: its rectangle in pixels (y up) and its part of the atlas.
struct PlacedGlyph {
    Vec2 min{0};
    Vec2 max{0};
    /// Offset and size in atlas texture coordinates, bottom edge first (the quad's v = 0).
    Vec4 uvRect{0};
};

/// A TrueType font baked into an atlas of the printable ASCII characters (others are drawn as '?'),
/// sized for any text size by scaling.
class Font {
public:
    /// Reads and bakes the font file. Null, with an error that names the file, when it cannot be
    /// read or holds no TrueType font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file);

    /// Width of `text` in pixels at `size` (the font's pixel height).
    float Width(std::string_view text, float size) const;
    /// Height above the baseline of the tallest letters at `size`, and depth below it (positive).
    float Ascent(float size) const { return m_ascent * size / kBakeSize; }
    float Descent(float size) const { return m_descent * size / kBakeSize; }
    /// The glyphs of `text` with its baseline starting at `origin`, at `size`.
    std::vector<PlacedGlyph> Layout(std::string_view text, const Vec2& origin, float size) const;

    int AtlasWidth() const { return kAtlasSize; }
    int AtlasHeight() const { return kAtlasSize; }
    /// White pixels whose alpha is the glyphs' coverage, the first row at v = 0.
    const std::vector<std::uint8_t>& AtlasRgba() const { return m_atlas; }

    static constexpr float kBakeSize = 64;
    static constexpr int kAtlasSize = 1024;

private:
    struct Glyph {
        float x0, y0, x1, y1;  // atlas pixels
        float xoff, yoff, advance;
    };
    Font() = default;
    const Glyph& GlyphOf(char c) const;

    std::vector<Glyph> m_glyphs;  // ' ' .. '~'
    std::vector<std::uint8_t> m_atlas;
    float m_ascent = 0;
    float m_descent = 0;
};

}  // namespace ck::viewer
