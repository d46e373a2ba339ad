/*
 * Offers a coin reward again after each local midnight, using a saved time as its only memory of a
 * claim. Starting the panel draws the reward and sets the button from IsClaimable. ClaimDaily asks
 * IsClaimable again, pays through CurrencyManager, saves the next midnight and redraws, which
 * turns the button off.
 */
#include "casualkit/economy/DailyLoginController.h"

#include "casualkit/core/SaveManager.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/WallClock.h"

#include <optional>
#include <string>

namespace ck {

void DailyLoginController::OnStart() {
    GetDailyFromServer();
}

void DailyLoginController::SetSpinner(bool active) {
    if (SceneObject* spinner = loadingSpinner.Get()) {
        spinner->SetActive(active);
    }
}

bool DailyLoginController::IsClaimable() const {
    // No saved file means no claim has been made on this device.
    if (!SaveManager::HasFile(kSaveKey)) {
        return true;
    }
    const std::string next = SaveManager::LoadFile<std::string>(kSaveKey);
    std::string why;
    const std::optional<WallClock::Setting> nextClaim = WallClock::Parse(next, why);
    if (!nextClaim) {
        // A claim that cannot be read is no claim: the player is not locked out for good.
        Log::Warning("DailyLoginController on {0}: the last claim cannot be read ({1}); the reward waits",
                     GetObject().Path(), why);
        return true;
    }
    // Compared as instants, with the boundary included. A claim on Monday at 15:00 stores Tuesday
    // 00:00: at 23:59 on Monday this is false, at 00:00 on Tuesday it is true.
    return WallClock::Now() >= nextClaim->utc;
}

// Despite the name nothing is fetched from a server; the state comes from the local save and the
// wall clock.
void DailyLoginController::GetDailyFromServer() {
    SetSpinner(true);
    if (Text* text = xldRewardText.Get()) {
        text->SetText(std::to_string(dailyReward.Get()));
    }
    if (Button* button = claimButton.Get()) {
        button->SetInteractable(IsClaimable());
    }
    SetSpinner(false);
}

void DailyLoginController::ClaimDaily() {
    SetSpinner(true);
    const int reward = dailyReward.Get();
    // A reward of 0 or less is reported before anything is saved, so a wrongly set field does not
    // use up the day.
    if (reward <= 0) {
        Log::Error("DailyLoginController on {0}: dailyReward is {1}; there is nothing to claim",
                   GetObject().Path(), reward);
    } else if (IsClaimable()) {
        if (CurrencyManager* currency = CurrencyManager::Instance()) {
            // Paid as an earning, so the currency multiplier applies: a reward of 50 at a
            // multiplier of 2 adds 100.
            currency->UpdateCurrency(CurrencyType::Coins, reward, true);
        }
        SaveManager::SaveData(WallClock::Format(WallClock::NextLocalMidnight(), WallClock::ZoneOffset()),
                              kSaveKey);
    }
    // Runs on each path, including the error. It redraws the button from the new state and
    // switches off the spinner started above.
    GetDailyFromServer();
}

void DailyLoginController::Describe(TypeBuilder<DailyLoginController>& type) {
    type.Doc("The daily-login panel: dailyReward coins once per local calendar day.");
    type.Field("xldRewardText", &DailyLoginController::xldRewardText)
        .Doc("Shows the daily reward. Optional.");
    type.Field("loadingSpinner", &DailyLoginController::loadingSpinner)
        .Doc("Shown while the day's state is read. Optional.");
    type.Field("dailyReward", &DailyLoginController::dailyReward).Doc("Coins paid by a claim; above 0.");
    type.Field("claimButton", &DailyLoginController::claimButton)
        .Doc("Interactable while today's reward waits; wire its click to ClaimDaily. Optional.");
    type.Operation("GetDailyFromServer", &DailyLoginController::GetDailyFromServer,
                   "Shows the day's state again.");
    type.Operation("ClaimDaily", &DailyLoginController::ClaimDaily, "Pays today's reward once.");
}

}  // namespace ck
