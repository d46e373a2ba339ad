/*
 * Carries one unlock offer from opening to its end. OnStart takes the target from the unlock
 * manager, applies progress and sets up the display once; the player then ends the offer with an
 * ad, the price or a skip. While itemToUnlock is set the offer is open, and granting or skipping
 * clears it. The ad route has two halves: UnlockViaAd asks, and OnAdFinish grants when the result
 * comes back.
 */
#include "casualkit/economy/ItemUnlockController.h"

#include "casualkit/data/ItemData.h"
#include "casualkit/data/ItemUnlockableData.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/economy/ItemUnlockManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "casualkit/services/AdManager.h"

#include <string>

namespace ck {

void ItemUnlockController::OnEnable() {
    m_adFinished = AdManager::OnAdFinished.Connect(this, &ItemUnlockController::OnAdFinish);
}

void ItemUnlockController::OnDisable() {
    m_adFinished.Release();
}

void ItemUnlockController::OnStart() {
    unlockManager = ItemUnlockManager::Instance();
    itemManager = ItemManager::Instance();
    // Hidden before the target is checked, so a popup without a target shows no skip button
    // either.
    if (Button* skip = skipItemBtn.Get()) {
        skip->GetObject().SetActive(false);
    }
    ItemUnlockManager* unlocks = unlockManager.Get();
    itemToUnlock = unlocks != nullptr ? unlocks->GetCurrItemData() : nullptr;
    if (unlocks == nullptr || itemToUnlock == nullptr) {
        Log::Error("ItemUnlockController on {0}: there is no item to unlock", GetObject().Path());
        SetActive(unlockBtn, false);
        SetActive(adButton, false);
        return;
    }
    if (Text* name = itemNameText.Get()) {
        name->SetText(itemToUnlock->name);
    }
    // Progress has to be applied before it is read below, or the buttons, the percentage and the
    // covers would show the state before this step.
    if (useStoredProgress) {
        unlocks->ApplyStoredProgress();
    } else {
        unlocks->AddProgress(false);
    }
    const int progress = unlocks->CurrUnlockProgress();
    const int required = unlocks->CurrUnlockRequired();
    if (required <= 0) {
        Log::Error("ItemUnlockController on {0}: {1} requires no points, so it shows as complete",
                   GetObject().Path(), itemToUnlock->id);
    }
    const bool complete = IsComplete();
    SetActive(unlockBtn, !complete);
    SetActive(adButton, complete);
    if (complete) {
        StartRoutine(ShowSkipCR());
    }
    // A target that requires nothing would divide by zero, so it counts as full. With 3 of 4
    // points the share is 0.75 and the covers shrink to 0.25.
    const float share = required > 0 ? static_cast<float>(progress) / static_cast<float>(required) : 1.0f;
    if (Text* text = itemProgressText.Get()) {
        // Multiplied before dividing, since integer division drops the remainder: 1 of 3 gives 100
        // / 3 = 33, while 1 / 3 * 100 would give 0. The wider type keeps the product from
        // overflowing.
        const long long percent = required > 0 ? static_cast<long long>(progress) * 100 / required : 100;
        text->SetText(std::to_string(percent) + "%");
    }
    for (const Ref<Image>& cover : itemSilhouettes) {
        if (Image* image = cover.Get()) {
            tween::Fill(*image, 1 - share, progressBarFillTime);
        }
    }
    if (Image* image = itemImage.Get()) {
        image->sprite = unlocks->GetCurrItemIcon();
    }
    // Called on opening, before the player has chosen anything, so saving does not depend on how
    // the popup ends.
    unlocks->SaveUnlockData();
}

// With 10 required, 8 points are too few, while 10 or 12 are enough. The manager is asked afresh
// on each call, so after UpdateCurrUnlockable the answer concerns its new target, not this popup's
// item.
bool ItemUnlockController::IsComplete() const {
    const ItemUnlockManager* unlocks = unlockManager.Get();
    return unlocks != nullptr && unlocks->CurrItemToUnlock() != nullptr &&
           unlocks->CurrUnlockProgress() >= unlocks->CurrUnlockRequired();
}

// The button is looked up after the wait, so no plain pointer is held while the routine is
// suspended.
Routine ItemUnlockController::ShowSkipCR() {
    co_await WaitForSeconds{timeToSkipShow};
    if (Button* skip = skipItemBtn.Get()) {
        skip->GetObject().SetActive(true);
    }
}

// Tests only that there is something to grant and the managers to do it; BuyUnlock and OnAdFinish
// settle the payment or the ad before they call it.
void ItemUnlockController::UnlockItem(bool autoEquip) {
    ItemManager* items = itemManager.Get();
    ItemUnlockManager* unlocks = unlockManager.Get();
    // With nothing to grant the finishing actions still run, so the popup can close.
    if (itemToUnlock == nullptr || items == nullptr || unlocks == nullptr) {
        onFinishedTransactions.Invoke();
        return;
    }
    const std::string id = itemToUnlock->id;
    // An amount of 0 makes a new item owned with a count of 0 and leaves the count of an item
    // already owned unchanged.
    items->AddItem(id, 0, true);
    if (autoEquip) {
        items->SetNewPlayerSlot(id);
    }
    itemToUnlock = nullptr;  // granted once: a later ad or tap finds nothing to grant
    // The manager is moved on before the finishing actions run, so whatever they open works with
    // the updated target.
    unlocks->UpdateCurrUnlockable();
    onFinishedTransactions.Invoke();
}

void ItemUnlockController::BuyUnlock() {
    // Both tests are needed: IsComplete looks at the manager's current target, which may be the
    // next one already, while a null itemToUnlock shows that this popup's own offer is over.
    if (!IsComplete() || itemToUnlock == nullptr) {
        onFinishedTransactions.Invoke();
        return;
    }
    CurrencyManager* currency = CurrencyManager::Instance();
    if (currency != nullptr && currency->HasEnoughCurrency(itemToUnlock->costType, itemToUnlock->cost)) {
        // The change is signed, so a price of 50 is passed as -50. It is taken only after the
        // balance check and before the grant.
        currency->UpdateCurrency(itemToUnlock->costType, -itemToUnlock->cost, true);
        UnlockItem(true);
        return;
    }
    // The finishing actions are not run here: itemToUnlock is kept, so the player can still take
    // the ad, skip or try again.
    SetActive(noCurrencyDisplay, true);
}

void ItemUnlockController::SkipItem() {
    // The manager moves on only while the offer is open, so a second tap does not skip the
    // following target as well.
    if (ItemUnlockManager* unlocks = unlockManager.Get(); unlocks != nullptr && itemToUnlock != nullptr) {
        itemToUnlock = nullptr;
        unlocks->UpdateCurrUnlockable();
    }
    onFinishedTransactions.Invoke();
}

void ItemUnlockController::UnlockViaAd() {
    if (AdManager* ads = AdManager::Instance(); ads != nullptr && itemToUnlock != nullptr) {
        // Grants nothing yet. The component passes itself along, and OnAdFinish recognises its own
        // request by comparing the requester with Id().
        ads->RequestRewarded(*this);
    }
}

void ItemUnlockController::OnAdFinish(AdResult result, ObjectId requester) {
    // The event reaches every enabled listener, so results of ads asked for elsewhere arrive here
    // too and are ignored.
    if (requester != Id()) {
        return;
    }
    // Logged for unfinished ads as well, and before UnlockItem, which clears itemToUnlock and with
    // it the way to analyticsId.
    if (AdManager* ads = AdManager::Instance(); ads != nullptr && itemToUnlock != nullptr) {
        ads->LogReward(result, "item_unlock", itemToUnlock->analyticsId);
    }
    // An ad that did not finish leaves the offer open, so it can be asked for again.
    if (result != AdResult::Finished || itemToUnlock == nullptr) {
        return;
    }
    UnlockItem(true);
}

void ItemUnlockController::Describe(TypeBuilder<ItemUnlockController>& type) {
    type.Doc("The unlock popup: the target's progress, taking it for an ad or its price, or skipping it.");
    type.Field("useStoredProgress", &ItemUnlockController::useStoredProgress)
        .Doc("When the popup opens, apply the points earned in play; otherwise add one step of pointGain.");
    type.Field("itemNameText", &ItemUnlockController::itemNameText).Doc("The item's name. Optional.");
    type.Field("itemProgressText", &ItemUnlockController::itemProgressText)
        .Doc("The progress in percent (\"75%\"), not capped at 100. Optional.");
    type.Field("itemImage", &ItemUnlockController::itemImage).Doc("The item's icon. Optional.");
    type.Field("itemSilhouettes", &ItemUnlockController::itemSilhouettes)
        .Doc("Covers whose fill shrinks to the share of points still missing.");
    type.Field("unlockBtn", &ItemUnlockController::unlockBtn)
        .Doc("Shown while points are missing. Optional.");
    type.Field("adButton", &ItemUnlockController::adButton)
        .Doc("Shown once the points are reached. Optional.");
    type.Field("skipItemBtn", &ItemUnlockController::skipItemBtn)
        .Doc("Hidden at first; shown timeToSkipShow seconds after the popup opens complete. Optional.");
    type.Field("progressBarFillTime", &ItemUnlockController::progressBarFillTime)
        .Unit("s")
        .Min(0)
        .Doc("How long the covers take to shrink. Default 1.");
    type.Field("timeToSkipShow", &ItemUnlockController::timeToSkipShow)
        .Unit("s")
        .Min(0)
        .Doc("Delay before the skip button shows. Default 3.");
    type.Field("noCurrencyDisplay", &ItemUnlockController::noCurrencyDisplay)
        .Doc("Shown when the player cannot pay the price. Optional.");
    type.Field("onFinishedTransactions", &ItemUnlockController::onFinishedTransactions)
        .Doc("Run when the popup's business is done (typically closing it).");
    type.Field("unlockManager", &ItemUnlockController::unlockManager).Doc("Taken at start.");
    type.Field("itemManager", &ItemUnlockController::itemManager).Doc("Taken at start.");
    type.Operation("UnlockItem", &ItemUnlockController::UnlockItem);
    type.Operation("BuyUnlock", &ItemUnlockController::BuyUnlock);
    type.Operation("SkipItem", &ItemUnlockController::SkipItem);
    type.Operation("UnlockViaAd", &ItemUnlockController::UnlockViaAd);
}

}  // namespace ck
