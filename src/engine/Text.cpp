/*
 * Strips markup tags from a text in one pass, copying everything that does not look like a tag.
 */
#include "engine/Text.h"

#include <cctype>

namespace ck {

std::string Text::PlainText() const { return StripTags(text); }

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
            // A tag is '<' or '</', a letter, and a '>' before the next '<'. So "a<b>x</b>" gives
            // "ax", "a < 3" stays whole, and "<b<i>x" gives "<bx". With no further '<', nextOpen
            // is npos, which is larger than any close.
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

}  // namespace ck
