/*
 * Registers the two numbers of the unlock save with the type builder; the strings given here name
 * the saved fields, so changing one changes the save format.
 */
#include "casualkit/economy/ItemUnlockSaveData.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void ItemUnlockSaveData::Describe(TypeBuilder<ItemUnlockSaveData>& type) {
    type.Doc("The unlock progression (the file \"itemProgress\").");
    type.Field("unlockIndex", &ItemUnlockSaveData::unlockIndex)
        .Doc("Index of the target in the unlock order; the list's length once every item is through.");
    type.Field("unlockProgress", &ItemUnlockSaveData::unlockProgress).Doc("Points collected for the target.");
}

}  // namespace ck
