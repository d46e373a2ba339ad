#pragma once

#include <cstdint>

namespace ck {

/// How an ObjectRotation turns: a steady spin, a chain of turns to random orientations, or only the
/// turns other components ask for.
enum class RotationType : std::int32_t { Constant = 0, Random = 1, Trigger = 2 };

}  // namespace ck
