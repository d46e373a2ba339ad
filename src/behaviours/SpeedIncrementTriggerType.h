#pragma once

#include <cstdint>

namespace ck {

/// What raises a mover's speed by itself during a game.
enum class SpeedIncrementTriggerType : std::int32_t {
    None = 0,          ///< Nothing.
    Time = 1,          ///< Once, a number of seconds after the game starts.
    Level = 2,         ///< Once at the game's start, by the level index less one.
    TriggerCount = 3,  ///< Nothing by itself (kept for level files that name it).
};

}  // namespace ck
