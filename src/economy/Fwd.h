#pragma once

// Forward declarations of the economy, for headers of other game folders.

namespace ck {

class TypeRegistry;
class CurrencyManager;
class CurrencyDisplay;
class CurrencyObject;
class ScoreMultiplierItem;
class ItemEffect;
class ItemManager;
class ItemController;
class InventoryController;
class ActiveItemDisplay;
class SaveInventory;
class AchievementManager;
class AchievementDisplay;
class AchievmentLog;
class CoinDoublerController;
class DailyLoginController;
class PickUpData;
class PickUpItem;
class PickUpSpawner;
class StoreController;
class StoreItemController;
class AdItemController;
class StoreCategoryController;
class ItemUnlockManager;
class ItemUnlockController;

/// Registers the economy folder's components with the data layer.
void RegisterEconomyTypes(TypeRegistry& registry);

}  // namespace ck
