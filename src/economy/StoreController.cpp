/*
 * Runs the store screen over the item manager's records and the currency manager's balances.
 * SpawnStoreItems is the central refill: it fills the priced tiles, reloads the random-buy price
 * and then fills the ad tiles. A tile reports a click through SetSelectedItem, which stores the
 * record that BuyItem later acts on, and Purchase pays, adds the item and equips it if it is a
 * look. The random-buy button depends on the items held by the tiles, so tiles have to be filled
 * before its visibility is worked out. Coin ads are asked for in FreeMoneyAd and paid in OnAdDone.
 */
#include "casualkit/economy/StoreController.h"

#include "casualkit/core/AudioManager.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/data/ItemData.h"
#include "casualkit/data/PlayerSlotData.h"
#include "casualkit/economy/AdItemController.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/economy/StoreItemController.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "casualkit/services/AdManager.h"

#include <algorithm>
#include <cstdint>

namespace ck {
namespace {

// Text references are optional, so a missing one is skipped here and callers need no check of
// their own.
void SetText(const Ref<Text>& text, std::string value) {
    if (Text* target = text.Get()) {
        target->SetText(std::move(value));
    }
}

// The sprite is assigned even when it is null, which replaces the icon shown before. Aspect is set
// each time, so icons of different proportions are not stretched.
void ShowIcon(const Ref<Image>& image, std::shared_ptr<const Sprite> sprite) {
    if (Image* target = image.Get()) {
        target->sprite = std::move(sprite);
        target->preserveAspect = true;
    }
}

// The store sells priced items that are not game items; ad items are sold for views instead.
bool IsPricedTileItem(const ItemData& item, const std::string& category) {
    // An item with an adCost above 0 is refused here and taken by SpawnAdItems, so no item gets
    // both kinds of tile. For the category "Hats", a non-game item of that category with adCost 0
    // passes, and the same item with adCost 3 does not. "All" is matched exactly, including its
    // capital.
    return item.type != ItemType::Game && item.adCost <= 0 &&
           (category == "All" || item.category == category);
}

}  // namespace

// The field wins while it refers to a live manager; otherwise the instance is asked again on each
// call. The result can still be null, so callers check it.
ItemManager* StoreController::Items() const {
    return itemManager.Get() != nullptr ? itemManager.Get() : ItemManager::Instance();
}

CurrencyManager* StoreController::Currency() const {
    return currencyManager.Get() != nullptr ? currencyManager.Get() : CurrencyManager::Instance();
}

// The connection is held only between OnEnable and OnDisable. OnAdDone therefore hears ads that
// finish while the store is enabled.
void StoreController::OnEnable() {
    m_adFinished = AdManager::OnAdFinished.Connect(this, &StoreController::OnAdDone);
}

void StoreController::OnDisable() {
    m_adFinished.Release();
}

void StoreController::OnStart() {
    // Whatever the designer put into these two fields is replaced here. If an instance does not
    // exist yet, the field becomes null and Items() or Currency() looks for it again later.
    currencyManager = CurrencyManager::Instance();
    itemManager = ItemManager::Instance();
    SetActive(confirmDisplay, false);
    ItemManager* items = Items();
    if (items == nullptr) {
        Log::Error("StoreController on {0}: there is no ItemManager, so the store stays empty",
                   GetObject().Path());
        // The return skips UpdateRandomBuy, so the button has to be hidden here.
        SetActive(randomBuy, false);
        return;
    }
    if (previewImage.Get() != nullptr) {
        // The slot yields an item id, the id a record, and the record an icon. If the slot or the
        // record is not found, the preview keeps its present picture.
        if (const PlayerSlotData* look = items->GetEquippedFromSlot("player")) {
            if (const ItemData* item = items->GetItemFromDB(look->id)) {
                ShowIcon(previewImage, items->GetIcon(item->iconId));
            }
        }
    }
    if (items->itemDBCopy.empty()) {
        Log::Error("StoreController on {0}: the item manager has no items, so the store stays empty",
                   GetObject().Path());
    }
    // This reorders the item manager's own list in place, so anything that reads itemDBCopy
    // afterwards sees it by rising cost. Both refills walk the list in this order, which makes it
    // the order of the tiles. Equal costs keep their former order: 300, 100 (a), 100 (b) becomes
    // 100 (a), 100 (b), 300.
    std::stable_sort(items->itemDBCopy.begin(), items->itemDBCopy.end(),
                     [](const ItemData* a, const ItemData* b) { return a->cost < b->cost; });
    if (randomBuy.Get() != nullptr && randomUnlockCosts.empty()) {
        Log::Error("StoreController on {0}: randomUnlockCosts is empty, so the random buy is hidden",
                   GetObject().Path());
    }
    // The refill must come before UpdateRandomBuy, which searches the tiles for an item not owned
    // and would find none while they are unfilled.
    SpawnStoreItems("All");
    UpdateRandomBuy();
    SetText(adMoneyText, "+" + std::to_string(adMoneyReward));
}

void StoreController::UpdateRandomBuy() {
    // Both conditions are needed: a price to charge and something left to get. It is worked out at
    // start and after a purchase, not on a change of category.
    SetActive(randomBuy, !randomUnlockCosts.empty() && HasBuyableAvailable());
}

// All tiles are switched off first, then as many as needed are switched on again from the front.
// With three tiles and two matching items, tiles 0 and 1 are refilled and tile 2 stays off. With
// four matching items, a fourth tile is made and added to the list.
void StoreController::SpawnStoreItems(const std::string& category) {
    for (const Ref<StoreItemController>& tile : activeStoreItems) {
        if (StoreItemController* controller = tile.Get()) {
            controller->GetObject().SetActive(false);
        }
    }
    if (ItemManager* items = Items()) {
        std::size_t k = 0;
        for (ItemData* item : items->itemDBCopy) {
            if (item == nullptr || !IsPricedTileItem(*item, category)) {
                continue;
            }
            // k is the position of the next tile to fill, not the item's index, because skipped
            // items do not advance it. A position inside the list can still give null when its
            // tile has been destroyed.
            StoreItemController* tile = k < activeStoreItems.size() ? activeStoreItems[k].Get() : nullptr;
            if (tile != nullptr) {
                tile->GetObject().SetActive(true);
                // Initialize is needed on reused tiles too: it reads ownership and equipment
                // afresh and connects the tile to OnSelectChanged again.
                tile->Initialize(*item, *this);
                ++k;
                continue;
            }
            if (!storeItemTemplate) {
                Log::Error("StoreController on {0}: no storeItemTemplate to show {1}", GetObject().Path(),
                           item->id);
                // Leaving only the loop lets the price and the ad tiles below still be refreshed.
                break;
            }
            SceneObject* made = Instantiate(storeItemTemplate, storeItemArea.Get());
            if (made == nullptr) {
                break;
            }
            // A template whose root lacks the controller does not advance k, so the next item
            // tries the same position.
            if (StoreItemController* controller = made->GetComponent<StoreItemController>()) {
                controller->Initialize(*item, *this);
                if (k < activeStoreItems.size()) {
                    activeStoreItems[k] = controller;  // the old tile has gone
                } else {
                    activeStoreItems.emplace_back(*controller);
                }
                ++k;
            }
        }
    }
    ReadCostIndex();
    SpawnAdItems();
}

void StoreController::ReadCostIndex() {
    // Starting from 0 means that a player without a save file begins at the first price.
    unlockCostIndex = 0;
    if (SaveManager::HasFile(kPurchaseProgressKey)) {
        unlockCostIndex = SaveManager::LoadFile<std::int32_t>(kPurchaseProgressKey);
    }
    // With three prices, last is 2 and a saved 5 becomes 2. With no prices, last is -1; std::max
    // raises the upper bound to 0, because std::clamp requires that it is not below the lower one.
    // The index is then 0 although there is no entry, so users of it must check for an empty list
    // first.
    const int last = static_cast<int>(randomUnlockCosts.size()) - 1;
    unlockCostIndex = std::clamp(unlockCostIndex, 0, std::max(last, 0));
    ShowRandomCost();
}

void StoreController::ShowRandomCost() {
    if (randomUnlockCosts.empty()) {
        SetText(randomCostText, std::string());
        return;
    }
    // The index must already lie inside the list. ReadCostIndex and RandomBuy both clamp it before
    // they call this.
    SetText(randomCostText, std::to_string(randomUnlockCosts[static_cast<std::size_t>(unlockCostIndex)]));
}

// Works like the priced refill, but takes neither a category nor the item type into account: an
// adCost above 0 is enough. Ad tiles therefore stay the same whichever category is shown.
void StoreController::SpawnAdItems() {
    for (const Ref<AdItemController>& tile : activeAdItems) {
        if (AdItemController* controller = tile.Get()) {
            controller->GetObject().SetActive(false);
        }
    }
    ItemManager* items = Items();
    if (items == nullptr) {
        return;
    }
    std::size_t k = 0;
    for (ItemData* item : items->itemDBCopy) {
        if (item == nullptr || item->adCost <= 0) {
            continue;
        }
        AdItemController* tile = k < activeAdItems.size() ? activeAdItems[k].Get() : nullptr;
        if (tile != nullptr) {
            tile->GetObject().SetActive(true);
            tile->Initialize(*item, *this);
            ++k;
            continue;
        }
        if (!adItemTemplate) {
            Log::Error("StoreController on {0}: no adItemTemplate to show {1}", GetObject().Path(), item->id);
            // Nothing follows the loop, so a plain return is enough here, unlike in
            // SpawnStoreItems.
            return;
        }
        SceneObject* made = Instantiate(adItemTemplate, aditemArea.Get());
        if (made == nullptr) {
            return;
        }
        if (AdItemController* controller = made->GetComponent<AdItemController>()) {
            controller->Initialize(*item, *this);
            if (k < activeAdItems.size()) {
                activeAdItems[k] = controller;
            } else {
                activeAdItems.emplace_back(*controller);
            }
            ++k;
        }
    }
}

// Keeps a pointer to the caller's record, which must outlive the selection. The event is raised
// before any check, so tiles update their highlight for owned items as well, and even without an
// item manager.
void StoreController::SetSelectedItem(ItemData& data) {
    selectedItem = &data;
    OnSelectChanged.Raise(data.id);
    ItemManager* items = Items();
    if (items == nullptr) {
        return;
    }
    if (previewImage.Get() != nullptr) {
        ShowIcon(previewImage, items->GetIcon(data.iconId));
    }
    // Owned items change only the highlight and the preview. The confirmation panel is for items
    // that can still be bought.
    if (items->OwnedItem(data.id)) {
        return;
    }
    SetActive(confirmDisplay, true);
    if (confirmImage.Get() != nullptr) {
        ShowIcon(confirmImage, items->GetIcon(data.iconId));
    }
    SetText(confirmNameText, data.name);
    SetText(confirmCostText, std::to_string(data.cost));
    SetText(confirmDescText, data.desc);
    if (confirmCostImage.Get() != nullptr) {
        ShowIcon(confirmCostImage, GetCurrencyIcon(data.costType));
    }
    AudioManager::ButtonSFX("test");
}

// Acts on the record left by SetSelectedItem, so a selection has to come first. It ends in one of
// four ways: an error, a note that the item is owned, a purchase, or the panel for a short
// balance.
void StoreController::BuyItem(bool ignoreCost) {
    ItemManager* items = Items();
    CurrencyManager* currency = Currency();
    if (selectedItem == nullptr || items == nullptr || currency == nullptr) {
        Log::Error("StoreController on {0}: BuyItem without a selected item or the managers",
                   GetObject().Path());
        return;
    }
    ItemData& item = *selectedItem;
    // Ownership is checked before ignoreCost, so a free grant of an owned item is refused too.
    if (items->OwnedItem(item.id)) {
        SetText(buyText, "Already owned " + item.name);
        return;
    }
    if (ignoreCost) {
        Purchase(item, false);
    } else if (currency->HasEnoughCurrency(item.costType, item.cost)) {
        Purchase(item, true);
    } else {
        ShowNotEnough(item);
    }
    // Refills the tiles so that they show the new ownership. It runs after a short balance as
    // well, and it puts the store back to "All" whatever category was shown.
    SpawnStoreItems("All");
}

// Uses both managers without checking them, which relies on BuyItem having done so. Whether the
// player can pay is also decided there.
void StoreController::Purchase(ItemData& item, bool pay) {
    ItemManager* items = Items();
    if (pay) {
        // The price goes in as a negative change: a cost of 250 is passed as -250.
        Currency()->UpdateCurrency(item.costType, -item.cost, true);
    }
    const std::string id = item.id;  // AddItem may change the record's quantity, not its id
    // The item is added before it is put into its slot and before UpdateRandomBuy, which asks the
    // item manager what is still not owned.
    items->AddItem(id, item.quantity, true);
    if (item.type == ItemType::AssetSlot) {
        items->SetNewPlayerSlot(id);
    }
    SetActive(confirmDisplay, false);
    UpdateRandomBuy();
}

void StoreController::ShowNotEnough(const ItemData& item) {
    SetActive(notEnoughDisplay, true);
    const CurrencyManager* currency = Currency();
    // Every currency type other than Premium is named "Coins" here.
    const std::string name =
        item.costType == CurrencyType::Premium && currency != nullptr ? currency->PremiumName() : "Coins";
    SetText(notEnoughText, "Not enough " + name);
    if (notEnoughIcon.Get() != nullptr) {
        ShowIcon(notEnoughIcon, GetCurrencyIcon(item.costType));
    }
}

// Every early return comes before the payment, so a call that cannot select anything costs nothing
// and leaves the price index alone.
void StoreController::RandomBuy() {
    if (randomUnlockCosts.empty()) {
        Log::Error("StoreController on {0}: randomUnlockCosts is empty, so there is no random buy",
                   GetObject().Path());
        return;
    }
    CurrencyManager* currency = Currency();
    ItemManager* items = Items();
    if (currency == nullptr || items == nullptr) {
        return;
    }
    const int last = static_cast<int>(randomUnlockCosts.size()) - 1;
    // The list can be changed while the store runs, so the index is clamped again before use. The
    // list is known not to be empty here, so last is at least 0.
    unlockCostIndex = std::clamp(unlockCostIndex, 0, last);
    const int price = randomUnlockCosts[static_cast<std::size_t>(unlockCostIndex)];
    if (!currency->HasEnoughCurrency(CurrencyType::Coins, price)) {
        return;
    }
    std::vector<std::string> candidates;
    // Candidates come from the tiles, not from the full item list, and inactive tiles count with
    // the item they last held.
    for (const Ref<StoreItemController>& tile : activeStoreItems) {
        const StoreItemController* controller = tile.Get();
        if (controller != nullptr && controller->itemData != nullptr &&
            !items->OwnedItem(controller->itemData->id)) {
            candidates.push_back(controller->itemData->id);
        }
    }
    if (candidates.empty()) {
        return;
    }
    const std::string picked =
        candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    for (const Ref<StoreItemController>& tile : activeStoreItems) {
        const StoreItemController* controller = tile.Get();
        if (controller != nullptr && controller->itemData != nullptr && controller->itemData->id == picked) {
            SetSelectedItem(*controller->itemData);
        }
    }
    currency->UpdateCurrency(CurrencyType::Coins, -price, true);
    // The price moves up one step per use and stays at the end: with three prices the index goes
    // 0, 1, 2, 2.
    unlockCostIndex = std::min(unlockCostIndex + 1, last);
    // Saved as the same fixed-width type that ReadCostIndex loads. The next refill reads the index
    // back from this file, so a step that was not saved would be lost then.
    SaveManager::SaveData(static_cast<std::int32_t>(unlockCostIndex), kPurchaseProgressKey);
    ShowRandomCost();
}

bool StoreController::HasBuyableAvailable() const {
    const ItemManager* items = Items();
    if (items == nullptr) {
        return false;
    }
    // With no tiles, any_of gives false, which hides the random-buy button.
    return std::any_of(activeStoreItems.begin(), activeStoreItems.end(),
                       [items](const Ref<StoreItemController>& tile) {
                           const StoreItemController* controller = tile.Get();
                           return controller != nullptr && controller->itemData != nullptr &&
                                  !items->OwnedItem(controller->itemData->id);
                       });
}

void StoreController::FreeMoneyAd() {
    if (AdManager* ads = AdManager::Instance()) {
        // The store passes itself as the requester, and OnAdDone compares that id. The flag is set
        // only when the request was accepted.
        if (ads->RequestRewarded(*this)) {
            adRequested = true;
        }
    }
}

void StoreController::OnAdDone(AdResult result, ObjectId requester) {
    if (requester != Id()) {
        return;
    }
    // Cleared before the result is looked at, so an ad that did not finish also ends the request.
    adRequested = false;
    if (result != AdResult::Finished) {
        return;
    }
    if (CurrencyManager* currency = Currency()) {
        currency->UpdateCurrency(CurrencyType::Coins, adMoneyReward, true);
    }
}

std::shared_ptr<const Sprite> StoreController::GetCurrencyIcon(CurrencyType type) const {
    const CurrencyManager* currency = Currency();
    return currency != nullptr ? currency->GetCurrencyIcon(type) : nullptr;
}

void StoreController::Describe(TypeBuilder<StoreController>& type) {
    type.Doc("The store screen: priced and ad tiles, the confirmation panel, the random buy, the coin ad.");
    type.Field("storeItemTemplate", &StoreController::storeItemTemplate)
        .Doc("A priced tile; its root carries a StoreItemController.");
    type.Field("storeItemArea", &StoreController::storeItemArea).Doc("The parent of new priced tiles.");
    type.Field("randomBuy", &StoreController::randomBuy)
        .Doc(
            "The random-buy button: shown while some priced item is not owned and there is a price. "
            "Optional.");
    type.Field("activeStoreItems", &StoreController::activeStoreItems)
        .Doc("The priced tiles made so far, reused on every refill.");
    type.Field("adItemTemplate", &StoreController::adItemTemplate)
        .Doc("An ad tile; its root carries an AdItemController.");
    type.Field("aditemArea", &StoreController::aditemArea).Doc("The parent of new ad tiles.");
    type.Field("activeAdItems", &StoreController::activeAdItems).Doc("The ad tiles made so far.");
    type.Field("confirmDisplay", &StoreController::confirmDisplay)
        .Doc("The confirmation panel, opened on a selected item not owned. Optional.");
    type.Field("confirmImage", &StoreController::confirmImage).Doc("The panel's item icon. Optional.");
    type.Field("confirmCostImage", &StoreController::confirmCostImage)
        .Doc("The panel's icon of the cost currency. Optional.");
    type.Field("previewImage", &StoreController::previewImage)
        .Doc("The selected item's icon; at start the look equipped in the slot \"player\". Optional.");
    type.Field("confirmNameText", &StoreController::confirmNameText).Doc("The panel's item name. Optional.");
    type.Field("confirmCostText", &StoreController::confirmCostText).Doc("The panel's price. Optional.");
    type.Field("confirmDescText", &StoreController::confirmDescText)
        .Doc("The panel's description. Optional.");
    type.Field("notEnoughDisplay", &StoreController::notEnoughDisplay)
        .Doc("Shown when the balance is short. Optional.");
    type.Field("notEnoughIcon", &StoreController::notEnoughIcon).Doc("The short currency's icon. Optional.");
    type.Field("notEnoughText", &StoreController::notEnoughText)
        .Doc("\"Not enough \" and the currency (\"Coins\", or the premium name). Optional.");
    type.Field("buyText", &StoreController::buyText)
        .Doc("Why a purchase failed (\"Already owned \" and the name). Optional.");
    type.Field("randomCostText", &StoreController::randomCostText)
        .Doc("The current random-buy price. Optional.");
    type.Field("randomUnlockCosts", &StoreController::randomUnlockCosts)
        .Doc("Random-buy prices in coins, in order of use; the last repeats. Empty: no random buy.");
    // The amount is read again at each payout, but its label is written only in OnStart. A change
    // while the store runs alters the payment and not the text.
    type.Field("adMoneyReward", &StoreController::adMoneyReward)
        .Min(0)
        .Doc("Coins paid for a finished coin ad of this store. Default 100.");
    type.Field("adMoneyText", &StoreController::adMoneyText).Doc("\"+\" and adMoneyReward. Optional.");
    type.Field("currencyManager", &StoreController::currencyManager).Doc("Taken at start.");
    type.Field("itemManager", &StoreController::itemManager).Doc("Taken at start.");
    type.Field("unlockCostIndex", &StoreController::unlockCostIndex)
        .Doc("Index of the current random-buy price; read from \"purchaseProg\" on every refill.");
    type.Field("adRequested", &StoreController::adRequested).Doc("A coin ad of this store is showing.");
    type.Operation("SpawnStoreItems", &StoreController::SpawnStoreItems);
    type.Operation("SpawnAdItems", &StoreController::SpawnAdItems);
    type.Operation("BuyItem", &StoreController::BuyItem);
    type.Operation("RandomBuy", &StoreController::RandomBuy);
    type.Operation("FreeMoneyAd", &StoreController::FreeMoneyAd);
}

}  // namespace ck
