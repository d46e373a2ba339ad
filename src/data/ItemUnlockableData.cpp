/*
 * Describes the unlock steps and their database to the type builder, and carries out the
 * database's authoring action. That action takes the record as already edited in place, so it
 * ignores its argument and just requests a save.
 */
#include "casualkit/data/ItemUnlockableData.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void ItemUnlockDatabase::AddItemToDB(const ItemUnlockableData& /*newData*/) {
    SaveDatabase();
}

void ItemUnlockableData::Describe(TypeBuilder<ItemUnlockableData>& type) {
    type.Base<BaseData>().Doc("One step of the item unlock progression.");
    // The lower bound of 0 still permits a step that needs no points; negative requirements fall
    // outside it.
    type.Field("pointsRequired", &ItemUnlockableData::pointsRequired)
        .Doc("Progress points needed to unlock the item.")
        .Min(0);
    type.Field("pointGain", &ItemUnlockableData::pointGain).Doc("Points added per progress step.");
}

void ItemUnlockDatabase::Describe(TypeBuilder<ItemUnlockDatabase>& type) {
    type.Doc("The unlock steps, in unlock order.");
    DescribeData(type);
}

}  // namespace ck
