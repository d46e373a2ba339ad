#pragma once

#include "casualkit/data/ItemSaveData.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>
#include <vector>

namespace ck {

class ItemData;

/// Rewarded ads watched towards one ad-priced item.
struct AdItemProgress {
    // Designer fields: documented in Describe (SaveInventory.cpp).
    std::string itemId;
    int adProgress = 0;

    static void Describe(TypeBuilder<AdItemProgress>& type);
};

/// The inventory as the save file "playerInventory" keeps it; its field names are the keys of the
/// file's JSON object.
class SaveInventory {
public:
    // Designer fields: documented in Describe (SaveInventory.cpp).
    std::vector<ItemSaveData> savedInventory;
    std::vector<AdItemProgress> savedAdProgress;
    std::vector<std::string> savedEquippedSlots;
    std::string savedEquipped;

    /// Copies `newData.quantity` into the entry of the same id; nothing without one.
    void UpdateItemData(const ItemData& newData);

    static void Describe(TypeBuilder<SaveInventory>& type);
};

}  // namespace ck
