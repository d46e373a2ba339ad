/*
 * Offers a higher coin multiplier in return for a rewarded ad. At start the panel finds its
 * managers, counts this start in the save, and then either shows the offer or hides its object. A
 * tap requests an ad in the panel's name; the finish event, heard while enabled, raises the
 * multiplier in the currency manager and redraws the texts from there.
 */
#include "casualkit/economy/CoinDoublerController.h"

#include "casualkit/core/SaveManager.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/services/AdManager.h"

#include <string>

namespace ck {
namespace {

// Multiplier steps one watched ad is worth: the offer reads the multiplier plus this.
constexpr int kMultiplierStep = 1;

}  // namespace

void CoinDoublerController::OnEnable() {
    m_adFinished = AdManager::OnAdFinished.Connect(this, &CoinDoublerController::OnAdFinish);
}

void CoinDoublerController::OnDisable() {
    m_adFinished.Release();
}

void CoinDoublerController::OnStart() {
    // A manager assigned by the designer is kept; the shared instance only fills an empty
    // reference.
    if (adManager.Get() == nullptr) {
        adManager = AdManager::Instance();
    }
    if (currencyManager.Get() == nullptr) {
        currencyManager = CurrencyManager::Instance();
    }
    // Without a save file, attempts keeps the value it already has, 0 by default.
    if (SaveManager::HasFile(kSaveKey)) {
        attempts = SaveManager::LoadFile<int>(kSaveKey);
    }
    // On a first start 0 becomes 1, which hides the panel below; the next start loads 1, makes it
    // 2 and may show the offer. Saturating keeps a huge count at the top of the int range instead
    // of overflowing.
    attempts = math::AddSaturated(attempts, 1);
    // Saved before the decision below, so a start that ends up hidden still counts.
    SaveManager::SaveData(attempts, kSaveKey);

    // The first panel of an install never offers an ad, nor does one without a rewarded ad ready.
    const AdManager* ads = adManager.Get();
    if (ads != nullptr && ads->IsAdReady(ads->rewardedId, false) && attempts != 1) {
        UpdateDisplay();
    } else {
        GetObject().SetActive(false);
    }
}

void CoinDoublerController::UpdateDisplay() {
    const CurrencyManager* currency = currencyManager.Get();
    if (currency == nullptr) {
        return;
    }
    const int multiplier = currency->CurrencyMultiplier();
    if (Text* next = nextMultiText.Get()) {
        // At multiplier 2 the offer reads "x3 Coins" and the current text "x2". At the maximum
        // there is no next step, so a fixed message replaces the number.
        next->SetText(currency->ReachedMaxMult()
                          ? std::string("Already reached max multiplier")
                          : "x" + std::to_string(math::AddSaturated(multiplier, kMultiplierStep)) + " Coins");
    }
    // The button is only ever switched off here; nothing in this class makes it interactable
    // again.
    if (currency->ReachedMaxMult()) {
        if (Button* button = addMultiButton.Get()) {
            button->SetInteractable(false);
        }
    }
    if (Text* current = currMultiText.Get()) {
        current->SetText("x" + std::to_string(multiplier));
    }
}

void CoinDoublerController::AddMultiByAd() {
    AdManager* ads = adManager.Get();
    // A tap while this panel's own request is still pending is dropped, so one ad is not asked for
    // twice.
    if (ads == nullptr || ads->IsRewardPending(*this)) {
        return;
    }
    ads->RequestRewarded(*this);
}

void CoinDoublerController::OnAdFinish(AdResult result, ObjectId requester) {
    // Only this panel's own ad, and only one watched to the end, is worth the step.
    if (requester != Id() || result != AdResult::Finished) {
        return;
    }
    CurrencyManager* currency = currencyManager.Get();
    if (currency == nullptr) {
        return;
    }
    // The currency manager holds the multiplier, so the step is added there first and
    // UpdateDisplay then reads the new value back. In the other order the texts would show the old
    // one.
    currency->AddMultiplier(kMultiplierStep);
    UpdateDisplay();
}

void CoinDoublerController::Describe(TypeBuilder<CoinDoublerController>& type) {
    type.Doc(
        "The coin doubler panel: one more earnings multiplier step for a rewarded ad watched to the end. "
        "Hidden "
        "on the first panel of an install and when no rewarded ad is ready.");
    type.Field("nextMultiText", &CoinDoublerController::nextMultiText)
        .Doc("The offer: \"x3 Coins\", or \"Already reached max multiplier\". Optional.");
    type.Field("currMultiText", &CoinDoublerController::currMultiText)
        .Doc("The current multiplier: \"x2\". Optional.");
    type.Field("addMultiButton", &CoinDoublerController::addMultiButton)
        .Doc(
            "The offer's button; wire its click to AddMultiByAd. Made non-interactable at the maximum. "
            "Optional.");
    type.Field("currencyManager", &CoinDoublerController::currencyManager).Doc("Taken at start when unset.");
    type.Field("adManager", &CoinDoublerController::adManager).Doc("Taken at start when unset.");
    // A value set by the designer is only a starting point: OnStart replaces it when a save file
    // exists, and adds one either way.
    type.Field("attempts", &CoinDoublerController::attempts)
        .Doc("Coin doubler panels started so far, over every app run; saved as \"GameRuns\".");
    type.Operation("AddMultiByAd", &CoinDoublerController::AddMultiByAd,
                   "Asks for a rewarded ad; watched to the end, it raises the multiplier one step.");
}

}  // namespace ck
