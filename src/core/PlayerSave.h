#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <cstdint>

namespace ck {

/// The player's main saved record, the file "playerData". The save manager owns the live one; other
/// managers change its fields in place and ask for it to be saved. Field order is the key order of
/// the saved JSON.
struct PlayerSave {
    // Designer fields: documented in Describe (PlayerSave.cpp).
    std::int32_t coins = 0;
    std::int32_t savedLevel = 0;
    std::int32_t score = 0;
    float furthestDistance = 0;
    float totalDistance = 0;
    std::int32_t sessionCount = 0;

    friend bool operator==(const PlayerSave&, const PlayerSave&) = default;

    static void Describe(TypeBuilder<PlayerSave>& type);
};

}  // namespace ck
