#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

/// The unlock progression as the save file "itemProgress" keeps it; its field names are the keys of
/// the file's JSON object.
struct ItemUnlockSaveData {
    ItemUnlockSaveData() = default;
    ItemUnlockSaveData(int saveIndex, int saveUnlockProgress)
        : unlockIndex(saveIndex), unlockProgress(saveUnlockProgress) {}

    // Designer fields: documented in Describe (ItemUnlockSaveData.cpp).
    int unlockIndex = 0;
    int unlockProgress = 0;

    static void Describe(TypeBuilder<ItemUnlockSaveData>& type);
};

}  // namespace ck
