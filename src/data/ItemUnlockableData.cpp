#include "data/ItemUnlockableData.h"

namespace ck {

void ItemUnlockDatabase::AddItemToDB(const ItemUnlockableData& /*newData*/) { SaveDatabase(); }

}  // namespace ck
