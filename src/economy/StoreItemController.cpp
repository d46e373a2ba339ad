/*
 * Fills one store tile from an item record and turns its buttons into calls on the store.
 * Initialize has to run before the buttons do anything, and it runs again on each refill, since
 * tiles are reused for other items. Selection makes a round trip: a button calls the store's
 * SetSelectedItem, the store raises OnSelectChanged, and each connected tile compares the id with
 * its own item. The tile only points to the record and does not own it.
 */
#include "casualkit/economy/StoreItemController.h"

#include "casualkit/data/ItemData.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/economy/StoreController.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"

namespace ck {

void StoreItemController::OnDisable() {
    // No OnEnable restores this connection, so a tile that was disabled follows the selection
    // again only after the next Initialize.
    m_selectChanged.Release();
}

void StoreItemController::Initialize(ItemData& data, StoreController& storeToLoad) {
    currencyManager = CurrencyManager::Instance();
    itemManager = ItemManager::Instance();
    itemData = &data;
    // The record's locked flag chooses only which action list runs. lockState further down follows
    // ownership, so the two can differ.
    if (data.locked) {
        onLock.Invoke();
    } else {
        onUnlock.Invoke();
    }
    store = &storeToLoad;
    m_selectChanged = storeToLoad.OnSelectChanged.Connect(this, &StoreItemController::UpdateSelected);
    const ItemManager* items = itemManager.Get();
    // Without an item manager the tile is already linked to its item and store, but its pictures,
    // texts and states stay as they were.
    if (items == nullptr) {
        return;
    }
    const bool equipped = items->EquippedItem(data.id, data.type);
    const bool owned = items->OwnedItem(data.id);
    SetActive(selectedDisplay, equipped);
    if (Image* image = itemImage.Get()) {
        // For the iconId "hat", an owned item asks for "hat" and one not owned for "hatW".
        image->sprite = items->GetIcon(owned ? data.iconId : data.iconId + "W");
        image->preserveAspect = true;
    }
    if (Text* text = itemNameText.Get()) {
        text->SetText(data.name);
    }
    SetActive(equippedDisplay, equipped);
    SetActive(equipButton, owned);
    SetActive(equipDisplay, owned);
    SetActive(lockState, !owned);
}

void StoreItemController::UpdateSelected(std::string selectedId) {
    SetActive(selectedDisplay, itemData != nullptr && selectedId == itemData->id);
}

// Spends nothing itself. It only selects the item, and the payment is made in
// StoreController::BuyItem.
void StoreItemController::BuyItem() {
    if (StoreController* shop = store.Get(); shop != nullptr && itemData != nullptr) {
        shop->SetSelectedItem(*itemData);
    }
}

void StoreItemController::EquipItem() {
    ItemManager* items = itemManager.Get();
    StoreController* shop = store.Get();
    // Ownership is asked again at the click, not taken from the button's visibility, which dates
    // from the last fill.
    if (items == nullptr || shop == nullptr || itemData == nullptr || !items->OwnedItem(itemData->id)) {
        return;
    }
    // As the item is owned, this call moves the highlight and the preview without opening the
    // confirmation panel.
    shop->SetSelectedItem(*itemData);
    if (itemData->type == ItemType::AssetSlot) {
        items->SetNewPlayerSlot(itemData->id);
    }
}

void StoreItemController::Describe(TypeBuilder<StoreItemController>& type) {
    type.Doc("A priced store tile: the item's icon and name, owned, equipped and selected states.");
    type.Field("lockState", &StoreItemController::lockState)
        .Doc("Shown while the item is not owned. Optional.");
    type.Field("onLock", &StoreItemController::onLock).Doc("Run when filled with an item marked locked.");
    type.Field("onUnlock", &StoreItemController::onUnlock)
        .Doc("Run when filled with an item not marked locked.");
    type.Field("selectedDisplay", &StoreItemController::selectedDisplay)
        .Doc("Shown while the item is equipped, and then while it is the store's selection. Optional.");
    type.Field("itemNameText", &StoreItemController::itemNameText).Doc("The item's name. Optional.");
    type.Field("itemImage", &StoreItemController::itemImage)
        .Doc("The item's icon; while not owned its \"W\" variant (iconId followed by W). Optional.");
    type.Field("equipButton", &StoreItemController::equipButton).Doc("Shown while owned. Optional.");
    type.Field("equipDisplay", &StoreItemController::equipDisplay).Doc("Shown while owned. Optional.");
    type.Field("equippedDisplay", &StoreItemController::equippedDisplay)
        .Doc("Shown while equipped. Optional.");
    type.Field("currencyManager", &StoreItemController::currencyManager).Doc("Taken when filled.");
    type.Field("itemManager", &StoreItemController::itemManager).Doc("Taken when filled.");
    type.Field("store", &StoreItemController::store).Doc("The store that filled the tile.");
    type.Operation("BuyItem", &StoreItemController::BuyItem);
    type.Operation("EquipItem", &StoreItemController::EquipItem);
}

}  // namespace ck
