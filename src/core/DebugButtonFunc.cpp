/*
 * Gives testers shortcuts into the game's managers: results, currency, ads, endless mode, the
 * rating popup and cheat flags. The buttons for cheat flags go through Cheats, which keeps the
 * cheat manager in the same handle OnStart fills and looks it up again when that handle is empty.
 * The other managers are fetched at the press, and an action whose manager is null is skipped.
 */
#include "casualkit/core/DebugButtonFunc.h"

#include "casualkit/control/PlayerController.h"
#include "casualkit/core/CheatManager.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/data/LevelData.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Log.h"
#include "casualkit/services/AdManager.h"

namespace ck {
namespace {

constexpr int kDebugCoins = 1000;
constexpr int kDebugPremium = 100;
// More than any wallet holds; the wallet stops at 0.
constexpr int kClearAmount = -999999;

}  // namespace

void DebugButtonFunc::OnEnable() {
    Input::SetCursorVisible(true);
}

void DebugButtonFunc::OnStart() {
    // A manager wired by the designer is kept; the lookup only fills an empty handle.
    if (cheatManager.Get() == nullptr) {
        cheatManager = CheatManager::Instance();
    }
}

CheatManager* DebugButtonFunc::Cheats() {
    // Repeats the check from OnStart, because no manager may have been found then, or the one held
    // may since have been destroyed. The result can still be null, so callers test it.
    if (cheatManager.Get() == nullptr) {
        cheatManager = CheatManager::Instance();
    }
    return cheatManager.Get();
}

void DebugButtonFunc::ToggleRatingCooldown() {
    if (CheatManager* cheats = Cheats()) {
        cheats->ignoreRatingCooldown = !cheats->ignoreRatingCooldown;
    }
}

void DebugButtonFunc::ShowRating() {
    // Straight to the scene controller: the game manager's pacing of the popup is what testers skip.
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->OpenSceneAsync("RatingPopup", true);
    }
}

void DebugButtonFunc::ToggleEndlessGameMode() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->ToggleEndless();
    }
}

void DebugButtonFunc::ResolveGame(bool win) {
    if (GameManager* game = GameManager::Instance()) {
        game->ResolveGame(win, 0);
    }
    // The score comes after the resolution: the score manager resolves a game as won when the score
    // reaches the requirement, which would win a game the tester meant to lose. A game resolves
    // once, so the score added to a won game resolves nothing more.
    if (!win) {
        return;
    }
    const LevelManager* levels = LevelManager::Instance();
    // A level manager can be present with no current level, so both cases are folded into one
    // pointer for the test below.
    const LevelData* level = levels != nullptr ? levels->currLevelData : nullptr;
    ScoreManager* score = ScoreManager::Instance();
    // The order matters: level is tested before it is used, and the list before front(), which has
    // nothing to return when empty. A win on a level without score requirements stays a win, with
    // no score added.
    if (level == nullptr || level->Rating().ScoreReqs().empty() || score == nullptr) {
        return;
    }
    // Only the first requirement counts: with 100, 200 and 300, the amount passed is 100, whatever
    // the score is already.
    score->AddScore(level->Rating().ScoreReqs().front());
}

void DebugButtonFunc::AddStandardCurrency() {
    // The full name ck::Log means the platform logger, not this class's own Log method. The line
    // is written before the lookup, so it appears even when there is no currency manager.
    ck::Log::Info("added coins");
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->UpdateCurrency(CurrencyType::Coins, kDebugCoins, true);
    }
}

void DebugButtonFunc::AddPremiumCurrency() {
    ck::Log::Info("added premium");
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->UpdateCurrency(CurrencyType::Premium, kDebugPremium, true);
    }
}

void DebugButtonFunc::ClearCurrency() {
    ck::Log::Info("Cleared currency");
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        // Clearing is done by adding a large negative amount, so it leans on the wallet's floor:
        // 2500 coins plus -999999 comes to -997499, to be held at 0.
        currency->UpdateCurrency(CurrencyType::Coins, kClearAmount, true);
        currency->UpdateCurrency(CurrencyType::Premium, kClearAmount, true);
    }
}

void DebugButtonFunc::HideBannerAds() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->HideBannerAd(true);
    }
    ck::Log::Info("Hide banner ad");
}

void DebugButtonFunc::ToggleAds() {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        return;
    }
    // Flipped first, so the logged value is the new state.
    ads->disableAds = !ads->disableAds;
    ck::Log::Info("Ads disabled: {0}", ads->disableAds);
}

void DebugButtonFunc::Log(std::string msg) {
    // The text goes in as an argument, so the format string stays fixed whatever the text
    // contains.
    ck::Log::Error("{0}", msg);
}

void DebugButtonFunc::SetImmune(bool newPlacemode) {
    if (CheatManager* cheats = Cheats()) {
        // Despite its name, the parameter is the new immunity value. The flag is set to it, not
        // flipped as in ToggleRatingCooldown, so repeating a call changes nothing.
        cheats->isImmune = newPlacemode;
    }
}

void DebugButtonFunc::Describe(TypeBuilder<DebugButtonFunc>& type) {
    type.Doc("The debug panel's buttons: resolve the game, currency, endless mode, ads, the rating popup.");
    type.Field("cheatManager", &DebugButtonFunc::cheatManager)
        .Doc("The cheat manager whose flags the buttons switch. Optional: found when first started.");
    type.Field("pc", &DebugButtonFunc::pc)
        .Doc("The player controller. Kept for the panel; no button uses it.");
    type.Operation("ToggleRatingCooldown", &DebugButtonFunc::ToggleRatingCooldown,
                   "The rating popup may open whenever asked, or follows its cooldown again.");
    type.Operation("ShowRating", &DebugButtonFunc::ShowRating,
                   "Opens \"RatingPopup\" over the game at once.");
    type.Operation("ToggleEndlessGameMode", &DebugButtonFunc::ToggleEndlessGameMode,
                   "Switches the level manager's endless mode.");
    type.Operation("ResolveGame", &DebugButtonFunc::ResolveGame,
                   "Ends the game as a win (true) or a loss (false); a win also scores the level's first "
                   "requirement.");
    type.Operation("AddStandardCurrency", &DebugButtonFunc::AddStandardCurrency,
                   "1000 coins into the wallet.");
    type.Operation("AddPremiumCurrency", &DebugButtonFunc::AddPremiumCurrency,
                   "100 premium currency into the wallet.");
    type.Operation("ClearCurrency", &DebugButtonFunc::ClearCurrency, "Empties both wallets.");
    type.Operation("HideBannerAds", &DebugButtonFunc::HideBannerAds, "Takes the banner off and unloads it.");
    type.Operation("ToggleAds", &DebugButtonFunc::ToggleAds, "Switches ads off, or on again.");
    type.Operation("Log", &DebugButtonFunc::Log, "Logs the text as an error.");
    type.Operation("SetImmune", &DebugButtonFunc::SetImmune, "Sets the cheat manager's isImmune.");
}

}  // namespace ck
