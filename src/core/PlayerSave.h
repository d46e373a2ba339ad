#pragma once

#include <cstdint>

#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

/// The player's main saved record, the file "playerData". The save manager owns the live one; other
/// managers change its fields in place and ask for it to be saved. Field order is the key order of
/// the saved JSON.
struct PlayerSave {
    /// Coin balance.
    std::int32_t coins = 0;
    /// Index of the current level in the level list. Default 0.
    std::int32_t savedLevel = 0;
    /// The current score, written whenever the score changes.
    std::int32_t score = 0;
    /// Best distance reached in the hold-to-thrust mode, metres.
    float furthestDistance = 0;
    /// Sum of all distances reached in that mode, metres.
    float totalDistance = 0;
    /// How many times a saved record has been loaded at start-up; a new record starts at 0.
    std::int32_t sessionCount = 0;

    friend bool operator==(const PlayerSave&, const PlayerSave&) = default;

    static void Describe(TypeBuilder<PlayerSave>& type);
};

}  // namespace ck
