#include "data/ItemData.h"

#include "core/GameUtilities.h"
#include "platform/Log.h"

namespace ck {

ItemData::ItemData(std::string newId, std::string newName, std::string newCategory, ItemType newType,
                   int newQuantity, int newCost, std::string_view newCostType, std::string itemIcon)
    : BaseData(std::move(newId)),
      name(std::move(newName)),
      category(std::move(newCategory)),
      type(newType),
      quantity(newQuantity),
      cost(newCost),
      costType(CostTypeFromText(newCostType)),
      iconId(std::move(itemIcon)) {}

ItemData::ItemData(std::string newId, std::string newName, std::string newDesc, std::string newCategory,
                   ItemType newType, int newQuantity, int newCost, CurrencyType newCostType, std::string itemIcon)
    : BaseData(std::move(newId)),
      name(std::move(newName)),
      desc(std::move(newDesc)),
      category(std::move(newCategory)),
      type(newType),
      quantity(newQuantity),
      cost(newCost),
      costType(newCostType),
      iconId(std::move(itemIcon)) {}

CurrencyType ItemData::CostTypeFromText(std::string_view text) {
    if (text == "Coins") {
        return CurrencyType::Coins;
    }
    if (text == "Premium") {
        return CurrencyType::Premium;
    }
    if (const std::optional<int> number = GameUtilities::TryParseInt(text); number && (*number == 0 || *number == 1)) {
        return static_cast<CurrencyType>(*number);
    }
    Log::Error("Failed to parse string {0} to currency type", text);
    return CurrencyType::Coins;
}

void ItemDatabase::AddItem() {
    if (!newItemSprite) {
        newItemData.iconId = "wipIcon";
    } else {
        const std::string former = newItemData.iconId;
        if (itemIconDB) {
            itemIconDB->AddItemToDB(IconData(newItemData.id, newItemSprite));
        }
        newItemData.iconId = former.empty() ? newItemData.id : former;
    }
    AddItemToDB(newItemData);
}

void ItemDatabase::AddItemToDB(const ItemData& newData) {
    // Copy first: `newData` may be a record of this list, which DeleteItem is about to remove.
    ItemData copy(newData);
    DeleteItem(copy.id);
    data.push_back(std::move(copy));
    SaveDatabase();
}

void ItemDatabase::DeleteItem(std::string_view idToDelete) {
    if (HasMatch(idToDelete)) {
        RemoveFile(idToDelete);
    }
}

}  // namespace ck
