/*
 * Drives a game session from start-up to result: hands load-done calls to the managers, opens the
 * level's scene, resolves each game once and answers the back key. OnCreate records the fixed step
 * and time source; OnStart then runs StartSequence, which fills the manager references and rating
 * state used later. ResolveGame is the single way to end a game, and hasResolved blocks repeats
 * until ResetResolve. Popups are requested by scene name through SceneController, and requests are
 * dropped when there is no instance. OnTick advances the rating cooldown and passes Escape to the
 * top of the back-button stack.
 */
#include "casualkit/core/GameManager.h"

#include "casualkit/core/AudioManager.h"
#include "casualkit/core/CheatManager.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/data/AppVersionData.h"
#include "casualkit/data/IconData.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/ServiceSettings.h"
#include "casualkit/platform/SettingsStore.h"
#include "casualkit/platform/WallClock.h"

#include <algorithm>
#include <iterator>

namespace ck {

// Static, so code without a reference can ask; with no manager instance the answer is false,
// meaning contact is allowed.
bool GameManager::DontContactServer() {
    const GameManager* manager = Instance();
    return manager != nullptr && manager->dontContactServer;
}

void GameManager::OnCreate() {
    // Taken before ChangeTimeScale can alter the fixed step. Later scale changes multiply this
    // value, not the current step, so they do not compound.
    gameFixedDeltaTime = Time::FixedDelta();
    timeServer = ServiceSettings::Current().timeServer;
}

void GameManager::OnStart() {
    // Replaces the base start: the game manager keeps its object (and the managers below it) alive.
    GetEngine().DontDestroyOnLoad(GetObject());
    // Comes after the object is marked to survive, because the sequence may request a scene that
    // is not a popup.
    StartSequence();
}

void GameManager::StartSequence() {
    for (const Ref<SceneObject>& holder : managerObjs) {
        SceneObject* object = holder.Get();
        if (object == nullptr) {
            continue;
        }
        // The managers load first because the steps below use them: the level manager names the
        // scene and the audio manager takes the volumes. Empty references and objects without an
        // IManager are skipped.
        if (IManager* manager = object->GetComponent<IManager>()) {
            manager->OnLoadDone();
        }
    }
    cheatManager = CheatManager::Instance();
    levelManager = LevelManager::Instance();
    // Starts the cooldown as already elapsed, so the first ShowRatePopup need not wait
    // ratingCooldownVal seconds.
    currRateCooldown = ratingCooldownVal;
    googleGameLink = "market://details?id=" + Device::ApplicationId();
    serverTimeStart = WallClock::Now();
    if (SaveManager::HasFile("rateState")) {
        // Rated (0) and Never (2) both stop further prompts; Later (1) leaves the player open to
        // being asked again. Without the file, hasRated keeps its value.
        const auto state = static_cast<RateState>(SaveManager::LoadFile<std::int32_t>("rateState"));
        hasRated = state == RateState::Rated || state == RateState::Never;
    }
    ApplyPlayerSettings();
    if (SceneController* scenes = SceneController::Instance(); scenes != nullptr && levelManager) {
        // An empty name means there is no scene to open, and the current one stays.
        if (const std::string scene = levelManager->SceneToOpen(); !scene.empty()) {
            scenes->OpenSceneAsync(scene, false);
        }
    }
}

void GameManager::ResolveGame(bool isWin, float sceneDelay) {
    if (hasResolved) {
        return;
    }
    isWinResult = isWin;
    // Set before GameEnd and the events run, so a listener that calls ResolveGame again returns at
    // the guard and cannot bank the currency twice or change the result.
    hasResolved = true;
    // Falls back to the instance for a call made before StartSequence has filled the reference;
    // without either, the result is still banked and the events are still raised.
    LevelManager* levels = levelManager ? levelManager.Get() : LevelManager::Instance();
    if (levels != nullptr) {
        levels->GameEnd(isWin);
    }
    if (isWin) {
        if (levels != nullptr && levels->OpenWinOnEnd()) {
            StartRoutine(DelayedPopupCR(sceneDelay, "WinScene"));
        }
        if (CurrencyManager* currency = CurrencyManager::Instance()) {
            currency->GiveAttainedCurrency();
        }
    } else if (levels != nullptr && levels->OpenLoseOnEnd()) {
        StartRoutine(DelayedPopupCR(sceneDelay, "Continue"));
    }
    if (levels != nullptr) {
        levels->SetGameStarted(false);
    }
    OnGameEnd.Raise(isWin);
    OnTimerSetActive.Raise(false);
    // The end popup waits in game seconds, so a slowed or stopped game must return to normal speed
    // for that delay to run at its intended length.
    ChangeTimeScale(1);
}

// The scene name is taken by value so that the coroutine keeps its own copy across the wait; a
// reference to the caller's string could dangle by then.
Routine GameManager::DelayedPopupCR(float delay, std::string sceneName) {
    // At least one frame even for no delay; the routine lives on the surviving game manager, so it
    // outlasts the level's scene.
    co_await WaitForSeconds{delay};
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->OpenSceneAsync(sceneName, true);
    }
}

void GameManager::DelayedResolve(float delay, bool isWin) {
    StartRoutine(DelayedResolveCR(delay, isWin));
}

Routine GameManager::DelayedResolveCR(float delay, bool isWin) {
    co_await WaitForSeconds{delay};
    // hasResolved is tested here, when the delay ends, so a game resolved another way in the
    // meantime keeps its first result. The popup delay is 0 because the wait has already happened.
    ResolveGame(isWin, 0);
}

void GameManager::ChangeTimeScale(float newTimeScale) {
    const GameManager* manager = Instance();
    const float baseStep = manager != nullptr ? manager->gameFixedDeltaTime : Time::FixedDelta();
    Time::SetTimeScale(newTimeScale);
    // The step shrinks with the scale so physics keeps its rate in real time: a base of 0.02 at
    // scale 0.5 gives 0.01, still 50 steps a real second.
    Time::SetFixedDelta(baseStep * newTimeScale);
}

void GameManager::VibrateDevice() {
    Engine* engine = Engine::Current();
    if (engine != nullptr && engine->Settings().GetInt("Vibrate", 1) != 0) {
        Device::Vibrate();
    }
}

void GameManager::ApplyPlayerSettings() {
    Engine* engine = Engine::Current();
    AudioManager* audio = AudioManager::Instance();
    // Both the engine's settings and the mixer are needed; without either, the volumes stay as
    // they are.
    if (engine == nullptr || audio == nullptr) {
        return;
    }
    audio->ToggleMixVolume("sfxVol", engine->Settings().GetInt("SFX", 1));
    audio->ToggleMixVolume("musicVol", engine->Settings().GetInt("Music", 1));
}

void GameManager::ShowRatePopup() {
    // A build without a cheat manager (a release) rates on the cooldown alone.
    const CheatManager* cheats = cheatManager ? cheatManager.Get() : CheatManager::Instance();
    // The cheat bypasses hasRated as well as the cooldown, so the popup can be shown again after
    // the player has answered it.
    const bool ignoreCooldown = cheats != nullptr && cheats->ignoreRatingCooldown;
    if (ignoreCooldown || (currRateCooldown >= ratingCooldownVal && !hasRated)) {
        if (SceneController* scenes = SceneController::Instance()) {
            scenes->OpenSceneAsync("RatingPopup", true);
        }
        currRateCooldown = 0;
    }
}

void GameManager::SetMsgPopup(std::string header, std::string content, std::string iconId) {
    // Stored before the scene is requested so that the popup finds its text through PopupData.
    // There is one slot: a second message replaces the first.
    popupData = MessagePopupData(std::move(header), std::move(content), std::move(iconId));
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->OpenSceneAsync("MessagePopup", true);
    }
}

std::string GameManager::AppVersion() const {
    if (appVersion && !appVersion->bundleId.empty()) {
        return appVersion->bundleId;
    }
    // The version check reads this as the number 0, so a published version such as 1.2 then counts
    // as newer and the app as outdated.
    return "0";
}

std::shared_ptr<const Sprite> GameManager::GetIcon(const std::string& iconId) const {
    if (iconDB) {
        // A record without a sprite counts as missing and leads to the placeholder.
        if (const IconData* icon = iconDB->GetFile(iconId); icon != nullptr && icon->iconSprite) {
            return icon->iconSprite;
        }
    }
    Log::Error("{0} not found in IconDB! Returning placeholder", iconId);
    if (iconDB) {
        if (const IconData* placeholder = iconDB->GetFile("wipIcon")) {
            return placeholder->iconSprite;
        }
    }
    // Reached without a database or a "wipIcon" record, so callers must be ready for null.
    return nullptr;
}

void GameManager::AddBackButton(Button& button) {
    // The same button may be on the stack more than once; each entry needs its own removal.
    backButtons.emplace_back(button);
}

void GameManager::RemoveBackButton() {
    if (!backButtons.empty()) {
        backButtons.pop_back();
    }
}

void GameManager::RemoveBackButton(const Button& button) {
    // Searches from the top, so with the stack A, B, A, removing A leaves A, B. A button that is
    // not on the stack changes nothing.
    const auto newest = std::find_if(backButtons.rbegin(), backButtons.rend(),
                                     [&button](const Ref<Button>& entry) { return entry.Get() == &button; });
    if (newest != backButtons.rend()) {
        // A reverse iterator's base() points one element further on, so it is advanced first. For
        // the last of three entries, newest.base() is the end, while next(newest).base() is index
        // 2, the entry itself.
        backButtons.erase(std::next(newest).base());
    }
}

Button* GameManager::GetLastBackBtn() const {
    return backButtons.empty() ? nullptr : backButtons.back().Get();
}

void GameManager::OnTick() {
    // Counted before the early returns, so the cooldown also runs while the game is loading and on
    // frames without a key press.
    currRateCooldown += Time::Delta();
    if (!Input::GetKeyDown(KeyCode::Escape) || !gameLoaded) {
        return;
    }
    if (backButtons.empty()) {
        SceneController* scenes = SceneController::Instance();
        // Keeps a repeated Escape from stacking a second exit popup over the open one.
        if (scenes != nullptr && !scenes->IsSceneOpen("ExitPopup")) {
            scenes->OpenSceneAsync("ExitPopup", true);
        }
        return;
    }
    // Only the top button is tried; one under it never is.
    Button* top = GetLastBackBtn();
    // A top entry whose button is gone or not interactable uses up the key press; the exit popup
    // opens only when the stack is empty.
    if (top != nullptr && top->IsInteractable()) {
        top->Press();
    }
}

void GameManager::Describe(TypeBuilder<GameManager>& type) {
    type.Doc("The top manager: start-up, game resolution, the back key, the rating popup and messages.");
    type.ClassEvent("OnTimerSetActive", OnTimerSetActive);
    type.ClassEvent("OnGameEnd", OnGameEnd);
    type.Field("dontContactServer", &GameManager::dontContactServer).Doc("Never contact any server.");
    type.Field("loadFromGameScene", &GameManager::loadFromGameScene)
        .Doc("The boot loader opens the current level instead of the main menu.");
    type.Field("ratingCooldownVal", &GameManager::ratingCooldownVal)
        .Unit("s")
        .Doc("Seconds that must pass between two showings of the rating popup. Default 90.");
    type.Field("iconDB", &GameManager::iconDB).Doc("The icons GetIcon serves.");
    type.Field("appVersion", &GameManager::appVersion)
        .Doc("The record whose bundleId is the app's version for the version check.");
    type.Field("managerObjs", &GameManager::managerObjs)
        .Doc("The objects that carry the managers, in the order they receive OnLoadDone.");
    type.Field("backButtons", &GameManager::backButtons)
        .Doc("The back-button stack; the last element is the top.");
    type.Operation("CheckTime", &GameManager::CheckTime);
    type.Operation("ResetResolve", &GameManager::ResetResolve);
    type.Operation("ShowRatePopup", &GameManager::ShowRatePopup);
    type.Operation("SetGameLoaded", &GameManager::SetGameLoaded);
    // The cast picks the overload without arguments, since the bare name is ambiguous between the
    // two.
    type.Operation("RemoveBackButton", static_cast<void (GameManager::*)()>(&GameManager::RemoveBackButton));
}

}  // namespace ck
