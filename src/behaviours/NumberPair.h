#pragma once

#include "casualkit/engine/core/Math.h"

#include <optional>
#include <string_view>

namespace ck {

/// The two numbers of a designer text "a b" (split at the one space, each read by
/// GameUtilities::StringToFloat, so an unreadable number counts as 0 with its error). Nullopt when
/// the text does not hold exactly two parts.
std::optional<Vec2> ReadNumberPair(std::string_view text);

}  // namespace ck
