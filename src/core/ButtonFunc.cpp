/*
 * Forwards button presses to the long-lived managers and holds no state of its own. Each manager
 * is fetched through Instance at the moment of the press, because that pointer is null while the
 * manager is shutting down or not loaded; the step that needs it is then left out. Scenes open
 * through SceneController::OpenSceneAsync, whose last argument separates a popup (true) from a
 * main scene (false). Where an operation involves two managers, the order of the calls matters.
 */
#include "casualkit/core/ButtonFunc.h"

#include "casualkit/core/AudioManager.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/economy/ItemUnlockManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/Permissions.h"
#include "casualkit/services/AdFormat.h"
#include "casualkit/services/AdManager.h"

namespace ck {

void ButtonFunc::OpenScene(std::string sceneName) {
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->OpenSceneAsync(sceneName, false);
    }
}

void ButtonFunc::OpenPopup(std::string sceneName) {
    if (sceneName == "RatingPopup") {
        // The rating popup has its own pacing; the game manager decides whether it may show.
        if (GameManager* game = GameManager::Instance()) {
            game->ShowRatePopup();
        }
        // Returns even without a game manager, so the rating popup does not slip past its pacing
        // through the general path below.
        return;
    }
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->OpenSceneAsync(sceneName, true);
    }
}

void ButtonFunc::CloseScene(std::string sceneName) {
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->CloseSceneAsync(sceneName);
    }
}

void ButtonFunc::OpenUnlockIfAble() {
    const ItemUnlockManager* unlocks = ItemUnlockManager::Instance();
    // The null test comes first so that the two queries run only on a live manager. Both must
    // hold: a target without progress opens nothing.
    if (unlocks == nullptr || !unlocks->HasUnlockableToProgress() || !unlocks->HasProgress()) {
        return;
    }
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->OpenSceneAsync("ItemUnlockPopup", true);
    }
}

void ButtonFunc::DelayedOpenLose(float delay) {
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->DelayedOpenPopup(delay, "Continue");
    }
}

void ButtonFunc::OpenLevel() {
    // The reset comes before the open, so the level does not begin with the last game's result.
    // The managers are guarded separately: without a game manager the level still opens.
    if (GameManager* game = GameManager::Instance()) {
        game->ResetResolve();
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->OpenCurrentLevel();
    }
}

void ButtonFunc::StartLevel() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->SetCounting(true);
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->GameDoStart();
    }
}

void ButtonFunc::ExitGame() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->GameExit();
    }
}

void ButtonFunc::OpenNextLevel() {
    // The ad is asked for before the level advances, and its outcome is not looked at: the next
    // level opens whether or not one was shown.
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowAd(AdFormat::Interstatial, false);
    }
    LevelManager* levels = LevelManager::Instance();
    // AdvanceLevel does the moving as well as giving the answer, so it is called just once; on
    // false no scene opens.
    if (levels != nullptr && levels->AdvanceLevel()) {
        levels->OpenCurrentLevel();
    }
}

void ButtonFunc::UpdateLevel() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->AdvanceLevel();
    }
}

void ButtonFunc::OpenLevelSelect() {
    LevelManager* levels = LevelManager::Instance();
    SceneController* scenes = SceneController::Instance();
    // Both are needed before anything can open: one picks the scene, the other loads it.
    if (levels == nullptr || scenes == nullptr) {
        return;
    }
    // Endless mode has no level list to pick from: the button goes straight back into the game.
    scenes->OpenSceneAsync(levels->IsEndless() ? levels->CurrLevelIdString() : std::string("LevelSelect"),
                           false);
}

void ButtonFunc::ResetScore() {
    if (ScoreManager* score = ScoreManager::Instance()) {
        score->ResetScore();
    }
}

void ButtonFunc::PlayTrack(std::string id) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio(id);
    }
}

void ButtonFunc::Reconnect() {
    // Goes through OpenScene, so "Restart" loads as a main scene and not as a popup.
    OpenScene("Restart");
}

void ButtonFunc::RequestPermission() {
    if (!Permissions::IsGranted(kStoragePermission)) {
        Permissions::Request(kStoragePermission);
    }
}

void ButtonFunc::OpenAppStore() {
    // The link is a class-wide member, so this works without a game manager instance.
    Device::OpenUrl(GameManager::googleGameLink);
}

void ButtonFunc::SetNewUnlock(bool newUnlockable) {
    if (ItemUnlockManager* unlocks = ItemUnlockManager::Instance()) {
        unlocks->SetHasNewUnlockable(newUnlockable);
    }
}

void ButtonFunc::FacebookLogin() {}

void ButtonFunc::ExitApp() {
    // Requested before Quit: once the audio manager is flagged as shutting down, ButtonSFX does
    // nothing.
    AudioManager::ButtonSFX("test");
    GetEngine().Quit();
}

void ButtonFunc::PlayAd(AdFormat adId) {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        return;
    }
    // Looking up the placement here lets a format without one be reported as an error, while an
    // absent ad manager is passed over in silence.
    const std::string placement = ads->PlacementOf(adId);
    if (placement.empty()) {
        Log::Error("Ad Empty");
        return;
    }
    ads->ShowAd(placement, true);
}

// Each operation's name is a string kept apart from its method, so renaming one does not rename
// the other.
void ButtonFunc::Describe(TypeBuilder<ButtonFunc>& type) {
    type.Doc("Operations for menu buttons: open and close scenes, start, advance or leave a level, sounds.");
    type.Operation("OpenScene", &ButtonFunc::OpenScene);
    type.Operation("OpenPopup", &ButtonFunc::OpenPopup);
    type.Operation("CloseScene", &ButtonFunc::CloseScene);
    type.Operation("OpenUnlockIfAble", &ButtonFunc::OpenUnlockIfAble);
    type.Operation("DelayedOpenLose", &ButtonFunc::DelayedOpenLose);
    type.Operation("OpenLevel", &ButtonFunc::OpenLevel);
    type.Operation("StartLevel", &ButtonFunc::StartLevel);
    type.Operation("ExitGame", &ButtonFunc::ExitGame);
    type.Operation("OpenNextLevel", &ButtonFunc::OpenNextLevel);
    type.Operation("UpdateLevel", &ButtonFunc::UpdateLevel);
    type.Operation("OpenLevelSelect", &ButtonFunc::OpenLevelSelect);
    type.Operation("ResetScore", &ButtonFunc::ResetScore);
    type.Operation("PlayTrack", &ButtonFunc::PlayTrack);
    type.Operation("Reconnect", &ButtonFunc::Reconnect);
    type.Operation("RequestPermission", &ButtonFunc::RequestPermission);
    type.Operation("OpenAppStore", &ButtonFunc::OpenAppStore);
    type.Operation("SetNewUnlock", &ButtonFunc::SetNewUnlock);
    type.Operation("FacebookLogin", &ButtonFunc::FacebookLogin);
    type.Operation("ExitApp", &ButtonFunc::ExitApp);
    type.Operation("PlayAd", &ButtonFunc::PlayAd);
}

}  // namespace ck
