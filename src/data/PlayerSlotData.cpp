/*
 * Describes two kinds of record that are matched to items by id, the looks for model slots and the
 * templates of usable items, together with the databases that hold them. Both records declare
 * BaseData as their base, so neither registers an id of its own.
 */
#include "casualkit/data/PlayerSlotData.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Sprite.h"

namespace ck {

// Passes the record on to ReplaceRecord, so the handling of an id that is already present lives
// there and not in this class.
void PlayerSlotDatabase::AddItemToDB(const PlayerSlotData& newData) {
    ReplaceRecord(newData);
}

void PlayerSlotData::Describe(TypeBuilder<PlayerSlotData>& type) {
    type.Base<BaseData>().Doc("A look for one model slot; its id is the AssetSlot item that equips it.");
    type.Field("slotId", &PlayerSlotData::slotId)
        .Doc("The model slot this look fills (\"player\" is the one the store previews).");
    type.Field("slotReplacementType", &PlayerSlotData::slotReplacementType)
        .Doc("What equipping it replaces on the model.");
    type.Field("slotTemplate", &PlayerSlotData::slotTemplate).Doc("The template of a Template look.");
    type.Field("slotImage", &PlayerSlotData::slotImage).Doc("The picture of a UI look.");
}

void PlayerSlotDatabase::Describe(TypeBuilder<PlayerSlotDatabase>& type) {
    type.Doc("The model-slot looks.");
    DescribeData(type);
}

void ItemObjectData::Describe(TypeBuilder<ItemObjectData>& type) {
    type.Base<BaseData>().Doc("What is spawned when the item of the same id is used.");
    type.Field("itemTemplate", &ItemObjectData::itemTemplate).Doc("What is spawned.");
}

void ItemObjectDatabase::Describe(TypeBuilder<ItemObjectDatabase>& type) {
    type.Doc("The templates of usable items.");
    DescribeData(type);
}

}  // namespace ck
