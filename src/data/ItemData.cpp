/*
 * Builds item records, describes them to the data layer and supports adding them to the item
 * database while authoring. AddItem works from the database's own authoring fields: it settles the
 * icon id, files the sprite in the icon database if there is one, then passes the record to
 * AddItemToDB. That method replaces a record of the same id through DeleteItem and asks for a
 * save.
 */
#include "casualkit/data/ItemData.h"

#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Sprite.h"
#include "casualkit/platform/Log.h"

namespace ck {

// Fields without a parameter keep their defaults: no description, analytics id and ad cost 0, not
// locked.
ItemData::ItemData(std::string newId, std::string newName, std::string newCategory, ItemType newType,
                   int newQuantity, int newCost, std::string_view newCostType, std::string itemIcon)
    : BaseData(std::move(newId)),
      name(std::move(newName)),
      category(std::move(newCategory)),
      type(newType),
      quantity(newQuantity),
      cost(newCost),
      costType(CurrencyManager::StringToCurrency(newCostType)),
      iconId(std::move(itemIcon)) {}

ItemData::ItemData(std::string newId, std::string newName, std::string newDesc, std::string newCategory,
                   ItemType newType, int newQuantity, int newCost, CurrencyType newCostType,
                   std::string itemIcon)
    : BaseData(std::move(newId)),
      name(std::move(newName)),
      desc(std::move(newDesc)),
      category(std::move(newCategory)),
      type(newType),
      quantity(newQuantity),
      cost(newCost),
      costType(newCostType),
      iconId(std::move(itemIcon)) {}

void ItemDatabase::AddItem() {
    // Without a sprite the placeholder replaces whatever icon id the new record had.
    if (!newItemSprite) {
        newItemData.iconId = "wipIcon";
    } else {
        const std::string former = newItemData.iconId;
        if (itemIconDB) {
            itemIconDB->AddItemToDB(IconData(newItemData.id, newItemSprite));
        }
        // An icon id already set is kept; an empty one becomes the item's id. For the id "hat"
        // with no icon id, the sprite is filed under "hat" and the record points to "hat".
        newItemData.iconId = former.empty() ? newItemData.id : former;
    }
    AddItemToDB(newItemData);
}

void ItemDatabase::AddItemToDB(const ItemData& newData) {
    // Copy first: `newData` may be a record of this list, which DeleteItem is about to remove.
    ItemData copy(newData);
    DeleteItem(copy.id);
    // A replaced record moves to the end: putting b into a, b, c gives a, c, b.
    data.push_back(std::move(copy));
    // When a record was replaced, this is the second save request, as RemoveFile has already made
    // one.
    SaveDatabase();
}

void ItemDatabase::DeleteItem(std::string_view idToDelete) {
    // Checked first because RemoveFile logs an error for an unknown id, which would happen for
    // each brand-new item.
    if (HasMatch(idToDelete)) {
        RemoveFile(idToDelete);
    }
}

void ItemData::Describe(TypeBuilder<ItemData>& type) {
    type.Base<BaseData>().Doc("An item of the store and the inventory.");
    type.Field("name", &ItemData::name).Doc("Display name (store tile, confirmation panel).");
    type.Field("desc", &ItemData::desc).Doc("Description on the confirmation panel.");
    type.Field("category", &ItemData::category).Doc("Store category.");
    type.Field("analyticsId", &ItemData::analyticsId)
        .Doc("Number reported as the customisation id with item-unlock analytics.");
    type.Field("type", &ItemData::type)
        .Doc("Kind of item: Game, Consumable, PowerUp or AssetSlot. Default Game.");
    // No lower bound is set here, unlike cost and adCost.
    type.Field("quantity", &ItemData::quantity)
        .Doc("Amount granted per purchase or unlock; in the inventory, the count owned.");
    type.Field("cost", &ItemData::cost).Doc("Price in costType currency.").Min(0);
    type.Field("costType", &ItemData::costType).Doc("The currency of cost: Coins or Premium. Default Coins.");
    type.Field("adCost", &ItemData::adCost)
        .Doc("Rewarded-ad views that unlock the item; above 0 makes it an ad item.")
        .Min(0);
    type.Field("iconId", &ItemData::iconId)
        .Doc("Id of the icon in the icon database; the not-yet-owned look is this id followed by \"W\".");
    type.Field("locked", &ItemData::locked)
        .Doc("Which of the store tile's two events runs when the tile is filled.");
}

void ItemDatabase::Describe(TypeBuilder<ItemDatabase>& type) {
    type.Doc("The game's items.");
    DescribeData(type);
    type.Field("itemIconDB", &ItemDatabase::itemIconDB)
        .Doc("Authoring: where AddItem files the new item's icon.");
    type.Field("newItemData", &ItemDatabase::newItemData).Doc("Authoring: the record being added.");
    type.Field("newItemSprite", &ItemDatabase::newItemSprite)
        .Doc("Authoring: the icon of the record being added; may be empty.");
    // The operation takes no arguments, which is why its input sits in the authoring fields
    // described above.
    type.Operation("AddItem", &ItemDatabase::AddItem);
}

}  // namespace ck
