#pragma once

#include "casualkit/data/BaseData.h"
#include "casualkit/data/BaseDatabase.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/data/IconData.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <memory>
#include <string>
#include <string_view>

namespace ck {

class Sprite;

/// An item of the store and the inventory. At run time the inventory holds the database's own
/// records, and `quantity` then counts what the player owns.
class ItemData : public BaseData {
public:
    ItemData() = default;
    /// Sets the named fields; `costType` is read from text (an enumeration name or number, the
    /// premium currency's display name, else Coins with an error). `desc` stays empty.
    ItemData(std::string newId, std::string newName, std::string newCategory, ItemType newType,
             int newQuantity, int newCost, std::string_view newCostType, std::string itemIcon);
    /// Sets the named fields.
    ItemData(std::string newId, std::string newName, std::string newDesc, std::string newCategory,
             ItemType newType, int newQuantity, int newCost, CurrencyType newCostType, std::string itemIcon);

    // Designer fields: documented in Describe (ItemData.cpp).
    std::string name;
    std::string desc;
    std::string category;
    int analyticsId = 0;
    ItemType type = ItemType::Game;
    int quantity = 0;
    int cost = 0;
    CurrencyType costType = CurrencyType::Coins;
    int adCost = 0;
    std::string iconId;
    bool locked = false;

    const std::string& Name() const { return name; }
    const std::string& Desc() const { return desc; }
    const std::string& Category() const { return category; }
    int AnalyticsId() const { return analyticsId; }
    ItemType Type() const { return type; }
    int Quantity() const { return quantity; }
    int Cost() const { return cost; }
    CurrencyType CostType() const { return costType; }
    int AdCost() const { return adCost; }
    const std::string& ItemIcon() const { return iconId; }
    bool Locked() const { return locked; }

    void AddQuantity(int val) { quantity = math::AddSaturated(quantity, val); }
    void SetQuantity(int newVal) { quantity = newVal; }
    void ChangeIconId(std::string newIconId) { iconId = std::move(newIconId); }
    void ChangeLock(bool newLock) { locked = newLock; }

    static void Describe(TypeBuilder<ItemData>& type);
};

/// The game's items, with the authoring tool's fields for adding one.
class ItemDatabase : public BaseDatabase<ItemData> {
public:
    // Designer fields: documented in Describe (ItemData.cpp).
    std::shared_ptr<IconDatabase> itemIconDB;
    ItemData newItemData;
    std::shared_ptr<const Sprite> newItemSprite;

    /// Authoring: files `newItemSprite` as the icon of `newItemData` (or names the placeholder
    /// "wipIcon" when there is none) and adds a copy of the record, replacing one of the same id.
    void AddItem();
    /// Authoring: replaces any record of the same id with a copy of `newData`, then asks for a save.
    void AddItemToDB(const ItemData& newData);
    /// Authoring: removes the first record of that id when there is one.
    void DeleteItem(std::string_view idToDelete);

    static void Describe(TypeBuilder<ItemDatabase>& type);
};

}  // namespace ck
