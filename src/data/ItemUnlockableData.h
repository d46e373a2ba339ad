#pragma once

#include "casualkit/data/BaseData.h"
#include "casualkit/data/BaseDatabase.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

/// One step of the item unlock progression: the item of this record's id unlocks once enough
/// progress points are gathered.
class ItemUnlockableData : public BaseData {
public:
    // Designer fields: documented in Describe (ItemUnlockableData.cpp).
    int pointsRequired = 0;
    int pointGain = 0;

    int PointsRequired() const { return pointsRequired; }
    int PointGainRate() const { return pointGain; }

    static void Describe(TypeBuilder<ItemUnlockableData>& type);
};

/// The unlock steps; the record order is the unlock order.
class ItemUnlockDatabase : public BaseDatabase<ItemUnlockableData> {
public:
    /// Authoring: only asks for the asset to be saved (the record is edited in place).
    void AddItemToDB(const ItemUnlockableData& newData);

    static void Describe(TypeBuilder<ItemUnlockDatabase>& type);
};

}  // namespace ck
