/*
 * Splits a text at its single space into two numbers.
 */
#include "casualkit/behaviours/NumberPair.h"

#include "casualkit/core/GameUtilities.h"

namespace ck {

std::optional<Vec2> ReadNumberPair(std::string_view text) {
    const std::size_t space = text.find(' ');
    // "3 5" passes; "35" has no space, and "3 5 7" or a doubled space has a second one, so both
    // are refused.
    if (space == std::string_view::npos || text.find(' ', space + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return Vec2(GameUtilities::StringToFloat(text.substr(0, space)),
                GameUtilities::StringToFloat(text.substr(space + 1)));
}

}  // namespace ck
