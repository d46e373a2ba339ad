/*
 * Hands the economy's types to the registry in one function, which Fwd.h declares so that callers
 * need none of the headers below. Those headers supply the full definitions, where Fwd.h only has
 * forward declarations. The function keeps no state and does nothing but make the registrations in
 * a fixed order.
 */
#include "casualkit/economy/AchievementDisplay.h"
#include "casualkit/economy/AchievementManager.h"
#include "casualkit/economy/AchievementSave.h"
#include "casualkit/economy/AchievmentLog.h"
#include "casualkit/economy/ActiveItemDisplay.h"
#include "casualkit/economy/AdItemController.h"
#include "casualkit/economy/CoinDoublerController.h"
#include "casualkit/economy/CurrencyDisplay.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/economy/CurrencyObject.h"
#include "casualkit/economy/DailyLoginController.h"
#include "casualkit/economy/Fwd.h"
#include "casualkit/economy/InventoryController.h"
#include "casualkit/economy/ItemController.h"
#include "casualkit/economy/ItemEffect.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/economy/ItemUnlockController.h"
#include "casualkit/economy/ItemUnlockManager.h"
#include "casualkit/economy/ItemUnlockSaveData.h"
#include "casualkit/economy/PickUpData.h"
#include "casualkit/economy/PickUpItem.h"
#include "casualkit/economy/PickUpSpawner.h"
#include "casualkit/economy/SaveInventory.h"
#include "casualkit/economy/ScoreMultiplierItem.h"
#include "casualkit/economy/StoreCategoryController.h"
#include "casualkit/economy/StoreController.h"
#include "casualkit/economy/StoreItemController.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

// The registry belongs to the caller and is only filled here. Writing a Describe function does not
// register a type by itself, so a new economy type needs its own Add line as well as its header
// above.
void RegisterEconomyTypes(TypeRegistry& registry) {
    registry.Add<CurrencyManager>();
    registry.Add<CurrencyDisplay>();
    registry.Add<CurrencyObject>();
    registry.Add<ItemEffect>();
    registry.Add<ScoreMultiplierItem>();
    // Some types in this list, such as this one and AdItemProgress, are not declared in Fwd.h at
    // all, so their names are known here only through the included headers.
    registry.Add<StartingItemsData>();
    registry.Add<AdItemProgress>();
    registry.Add<SaveInventory>();
    registry.Add<ItemManager>();
    registry.Add<ItemController>();
    registry.Add<InventoryController>();
    registry.Add<ActiveItemDisplay>();
    registry.Add<ActiveAchievementTime>();
    registry.Add<AchievementProgress>();
    registry.Add<AchievementSave>();
    registry.Add<AchievementManager>();
    registry.Add<AchievementDisplay>();
    registry.Add<AchievmentLog>();
    registry.Add<CoinDoublerController>();
    registry.Add<DailyLoginController>();
    registry.Add<PickUpData>();
    registry.Add<PickUpItem>();
    registry.Add<PickUpSpawner>();
    registry.Add<StoreController>();
    registry.Add<StoreItemController>();
    registry.Add<AdItemController>();
    registry.Add<StoreCategoryController>();
    // Save data is registered in the same way as the managers and controllers that stand around
    // it.
    registry.Add<ItemUnlockSaveData>();
    registry.Add<ItemUnlockManager>();
    registry.Add<ItemUnlockController>();
}

}  // namespace ck
