/*
 * Refreshes saved inventory entries from item records and describes the saved types, including the
 * ad counter kept per item, to the type builder.
 */
#include "casualkit/economy/SaveInventory.h"

#include "casualkit/data/ItemData.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void SaveInventory::UpdateItemData(const ItemData& newData) {
    for (ItemSaveData& entry : savedInventory) {
        // Entries are matched by id and the first match ends the search. An item without an entry
        // changes nothing: none is added, so owning it has to be recorded elsewhere. Only memory
        // is updated here, not the file.
        if (entry.id == newData.id) {
            entry.UpdateData(newData);
            return;
        }
    }
}

void AdItemProgress::Describe(TypeBuilder<AdItemProgress>& type) {
    type.Doc("Rewarded ads watched towards one item.");
    type.Field("itemId", &AdItemProgress::itemId).Doc("The item's id.");
    type.Field("adProgress", &AdItemProgress::adProgress).Doc("Rewarded ads watched for it. Default 0.");
}

void SaveInventory::Describe(TypeBuilder<SaveInventory>& type) {
    type.Doc("The saved inventory (the file \"playerInventory\").");
    type.Field("savedInventory", &SaveInventory::savedInventory).Doc("One entry per owned item.");
    type.Field("savedAdProgress", &SaveInventory::savedAdProgress).Doc("Rewarded ads counted per item.");
    type.Field("savedEquippedSlots", &SaveInventory::savedEquippedSlots)
        .Doc("Record ids of the equipped model-slot looks, in equip order.");
    type.Field("savedEquipped", &SaveInventory::savedEquipped).Doc("Unused; stays empty.");
}

}  // namespace ck
