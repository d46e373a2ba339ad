/*
 * Stores label text with its tags and derives a plain copy by one left-to-right scan. The stored
 * text is never altered by stripping.
 */
#include "casualkit/engine/ui/Text.h"

#include "casualkit/engine/data/TypeBuilder.h"

#include <cctype>

namespace ck {

std::string Text::PlainText() const {
    return StripTags(text);
}

std::string Text::StripTags(std::string_view source) {
    std::string out;
    out.reserve(source.size());
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '<') {
            std::size_t name = i + 1;
            if (name < source.size() && source[name] == '/') {
                ++name;
            }
            const std::size_t close = source.find('>', name);
            const std::size_t nextOpen = source.find('<', name);
            // A '<' that fails this test is copied as ordinary text, so "3 < 5" survives whole.
            // The close must come before the next '<': "<a <b>x" gives "<a x". With no later '<',
            // nextOpen is npos, the largest value, and the comparison holds. The cast is needed
            // because isalpha is undefined for negative char values.
            if (name < source.size() && std::isalpha(static_cast<unsigned char>(source[name])) != 0 &&
                close != std::string_view::npos && close < nextOpen) {
                i = close + 1;
                continue;
            }
        }
        out += source[i];
        ++i;
    }
    return out;
}

void Text::Describe(TypeBuilder<Text>& type) {
    type.Doc("A text label; rich-text tags are kept as written.");
    type.Field("text", &Text::text).Doc("The text, with its rich-text tags. Default empty.");
    type.Field("color", &Text::color).AsColor().Doc("Colour [r, g, b, a], each 0..1. Default opaque white.");
    type.Field("fontSize", &Text::fontSize)
        .Unit("px")
        .Min(0)
        .Doc("Glyph height in pixels (world units for 3D text). Default 36.");
    type.Operation("SetText", &Text::SetText, "Shows the given text.");
}

}  // namespace ck
