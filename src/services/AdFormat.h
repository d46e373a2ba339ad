#pragma once

#include <cstdint>

namespace ck {

/// The three kinds of ad the game shows, each through its own placement id of the ad manager.
enum class AdFormat : std::int32_t { Interstatial = 0, Rewarded = 1, Banner = 2 };

}  // namespace ck
