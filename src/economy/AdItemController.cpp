/*
 * Runs a store tile whose item is paid for by watching ads. Initialize supplies the record and the
 * store, and must come before the tile can show or do anything. A tap either requests an ad or,
 * once enough views are counted, equips the item. The ad's end comes back through an event, which
 * adds a view, grants the item on the last one and has the store rebuild its tiles. View counts
 * live in the item manager, so the display is always derived from there.
 */
#include "casualkit/economy/AdItemController.h"

#include "casualkit/data/ItemData.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/economy/StoreController.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/services/AdManager.h"

#include <string>

namespace ck {

void AdItemController::OnEnable() {
    m_itemUpdated = ItemManager::OnItemUpdated.Connect(this, &AdItemController::UpdateDisplay);
    m_adFinished = AdManager::OnAdFinished.Connect(this, &AdItemController::OnAdFinish);
}

void AdItemController::OnDisable() {
    m_itemUpdated.Release();
    m_adFinished.Release();
}

void AdItemController::Initialize(ItemData& newData, StoreController& newStore) {
    data = &newData;
    store = &newStore;
    UpdateDisplay();
}

// With adCost 3 and one view counted, 2 remain. The result can fall below zero if more views are
// counted than needed, so callers test for greater than zero. The 0 returned without data or a
// manager also reads as "no ads remaining", which is why AdUnlock and OnAdFinish check both
// pointers first.
int AdItemController::GetAdRemaining() const {
    const ItemManager* items = ItemManager::Instance();
    if (data == nullptr || items == nullptr) {
        return 0;
    }
    return data->adCost - items->GetAdProgress(data->id);
}

void AdItemController::UpdateDisplay() {
    const ItemManager* items = ItemManager::Instance();
    if (data == nullptr || items == nullptr) {
        return;
    }
    const int remaining = GetAdRemaining();
    if (Image* icon = itemIcon.Get()) {
        // An item with iconId "hat" shows "hat" once owned and "hatW" until then.
        icon->sprite = items->GetIcon(items->OwnedItem(data->id) ? data->iconId : data->iconId + "W");
    }
    if (Text* text = adReq.Get()) {
        // The empty string clears the label once no views remain.
        text->SetText(remaining > 0 ? "x" + std::to_string(remaining) : std::string());
    }
    if (SceneObject* locked = lockedState.Get()) {
        locked->SetActive(remaining > 0);
    }
    if (SceneObject* selected = selectedState.Get()) {
        selected->SetActive(items->EquippedItem(data->id, data->type));
    }
}

void AdItemController::AdUnlock() {
    ItemManager* items = ItemManager::Instance();
    if (data == nullptr || items == nullptr) {
        return;
    }
    if (!HasAdsRemaining()) {
        items->SetNewPlayerSlot(data->id);
        if (StoreController* shop = store.Get()) {
            shop->SetSelectedItem(*data);
        }
        return;
    }
    // Passing this tile as the requester lets OnAdFinish recognise its own ad by id. The flag is
    // set only when the request returns true.
    if (AdManager* ads = AdManager::Instance(); ads != nullptr && ads->RequestRewarded(*this)) {
        requestedAd = true;
    }
}

void AdItemController::OnAdFinish(AdResult /*result*/, ObjectId requester) {
    ItemManager* items = ItemManager::Instance();
    // The event reaches every connected tile, so one that did not ask for the ad must drop out
    // here or it would count a view too.
    if (requester != Id() || data == nullptr || items == nullptr) {
        return;
    }
    const std::string id = data->id;
    // The view is counted before the check below. With adCost 3 and two views stored, this makes
    // three, leaving 0, and the item is granted now; checked first, the last view would still
    // leave one to go.
    items->AddAdProgress(id);
    if (!HasAdsRemaining()) {
        items->AddItem(id, data->quantity, true);
        // Only an AssetSlot item is equipped and selected on being granted; other types are just
        // added.
        if (data->type == ItemType::AssetSlot) {
            items->SetNewPlayerSlot(id);
            if (StoreController* shop = store.Get()) {
                shop->SetSelectedItem(*data);
            }
        }
    }
    requestedAd = false;
    if (StoreController* shop = store.Get()) {
        // Comes last, so the store rebuilds after the view, the item and the equipped slot have
        // been updated.
        shop->SpawnStoreItems("All");
    }
}

void AdItemController::Describe(TypeBuilder<AdItemController>& type) {
    type.Doc("An ad store tile: an item paid for with rewarded-ad views.");
    type.Field("lockedState", &AdItemController::lockedState).Doc("Shown while views remain. Optional.");
    type.Field("selectedState", &AdItemController::selectedState).Doc("Shown while equipped. Optional.");
    type.Field("itemIcon", &AdItemController::itemIcon)
        .Doc("The item's icon; while not owned its \"W\" variant. Optional.");
    type.Field("adReq", &AdItemController::adReq).Doc("\"x\" and the views still needed. Optional.");
    type.Field("store", &AdItemController::store).Doc("The store that filled the tile.");
    type.Field("requestedAd", &AdItemController::requestedAd).Doc("An ad of this tile is showing.");
    type.Operation("UpdateDisplay", &AdItemController::UpdateDisplay);
    type.Operation("AdUnlock", &AdItemController::AdUnlock);
}

}  // namespace ck
