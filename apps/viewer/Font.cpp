/*
 * Bakes a TrueType file into one atlas with stb_truetype and lays text out from it. Load does the
 * costly work once at kBakeSize; Width and Layout only scale the baked measures by size /
 * kBakeSize. Both take their glyphs from GlyphOf and add up the same advances, so a measured width
 * agrees with how far Layout moves its pen.
 */
#include "Font.h"

#include "casualkit/platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace ck::viewer {
namespace {

constexpr int kFirstChar = 32;
constexpr int kCharCount = 95;  // ' ' .. '~'

}  // namespace

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("viewer: the font file {0} cannot be read: {1}", file.string(), std::strerror(errno));
        return nullptr;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // stb_truetype reads tables at offsets the file gives, so a file too short for its own header is
    // refused before it looks.
    if (data.size() < 12 || stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 ||
        stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        Log::Error("viewer: the font file {0} holds no TrueType font", file.string());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_bakedchar> baked(kCharCount);
    if (stbtt_BakeFontBitmap(data.data(), 0, kBakeSize, coverage.data(), kAtlasSize, kAtlasSize, kFirstChar,
                             kCharCount, baked.data()) == 0) {
        Log::Error("viewer: the font file {0} holds no TrueType font", file.string());
        return nullptr;
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    // The metrics come in font units, with the descent below the baseline negative, hence the sign
    // change on the next line. With an ascent of 1600 and a descent of -448 the scale is 64 /
    // 2048, giving 50 and 14 pixels.
    font->m_ascent = static_cast<float>(ascent) * scale;
    font->m_descent = -static_cast<float>(descent) * scale;
    // Glyphs are stored in character order starting at kFirstChar, which GlyphOf relies on for its
    // index.
    for (const stbtt_bakedchar& c : baked) {
        font->m_glyphs.push_back({static_cast<float>(c.x0), static_cast<float>(c.y0),
                                  static_cast<float>(c.x1), static_cast<float>(c.y1), c.xoff, c.yoff,
                                  c.xadvance});
    }
    font->m_atlas.resize(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        font->m_atlas[i * 4 + 0] = 255;
        font->m_atlas[i * 4 + 1] = 255;
        font->m_atlas[i * 4 + 2] = 255;
        font->m_atlas[i * 4 + 3] = coverage[i];
    }
    return font;
}

const Font::Glyph& Font::GlyphOf(char c) const {
    // 'A' (65) gives index 33. The cast keeps bytes above 127 from turning negative, and each byte
    // outside the range becomes '?', so a two-byte UTF-8 letter is drawn as two of them.
    const int index = static_cast<unsigned char>(c) - kFirstChar;
    return m_glyphs[static_cast<std::size_t>(index >= 0 && index < kCharCount ? index : '?' - kFirstChar)];
}

float Font::Width(std::string_view text, float size) const {
    float advance = 0;
    for (const char c : text) {
        advance += GlyphOf(c).advance;
    }
    // Advances adding up to 128 baked pixels are 64 pixels wide at size 32. An empty text gives 0.
    return advance * size / kBakeSize;
}

std::vector<PlacedGlyph> Font::Layout(std::string_view text, const Vec2& origin, float size) const {
    std::vector<PlacedGlyph> out;
    const float scale = size / kBakeSize;
    float pen = origin.x;
    constexpr float kTexel = 1.f / kAtlasSize;
    for (const char c : text) {
        const Glyph& g = GlyphOf(c);
        // A glyph with an empty box, such as the space, gets no rectangle but still moves the pen.
        if (g.x1 > g.x0 && g.y1 > g.y0) {
            // Baked offsets point down from the baseline (y down); the screen's y goes up.
            PlacedGlyph placed;
            // With a baseline at y = 100, a yoff of -40, a glyph 42 pixels high and a scale of
            // 0.5, the rectangle runs from y = 99 to y = 120, so it dips one pixel below the
            // baseline.
            placed.min = {pen + g.xoff * scale, origin.y - (g.yoff + (g.y1 - g.y0)) * scale};
            placed.max = {pen + (g.xoff + (g.x1 - g.x0)) * scale, origin.y - g.yoff * scale};
            // The negative height flips the glyph: the atlas has its top row first, while the quad
            // starts at the bottom. For rows 100 to 142, v starts at 142/1024 and runs back by
            // 42/1024.
            placed.uvRect = {g.x0 * kTexel, g.y1 * kTexel, (g.x1 - g.x0) * kTexel, (g.y0 - g.y1) * kTexel};
            out.push_back(placed);
        }
        pen += g.advance * scale;
    }
    return out;
}

}  // namespace ck::viewer
