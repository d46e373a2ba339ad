/*
 * Opens and closes scenes by name through the engine and keeps a list of the names it believes
 * open. Opening enters the name at once, so a popup that is still loading already counts as open.
 * The boot loader goes its own way: it picks a scene, reports the load's progress, and records the
 * scene only when the load is done.
 */
#include "casualkit/core/SceneController.h"

#include "casualkit/core/AudioManager.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <memory>

namespace ck {

Scene* SceneController::CurrSceneData() const {
    return GetEngine().Scenes().Active();
}

void SceneController::OpenSceneAsync(const std::string& sceneName, bool isPopup) {
    if (isPopup && IsSceneOpen(sceneName)) {
        Log::Warning("Popup {0} is already active!", sceneName);
        return;
    }
    SceneManager& scenes = GetEngine().Scenes();
    if (isPopup) {
        scenes.LoadAsync(sceneName, LoadSceneMode::Additive);
    } else {
        // A main scene replaces all others, so the old names go first and the push below leaves
        // the new one alone in the list.
        activeScenes.clear();
        currScene = sceneName;
        scenes.LoadAsync(sceneName, LoadSceneMode::Single);
    }
    // An unknown name is the engine's failure (it logs it); the name is believed open all the same.
    activeScenes.push_back(sceneName);
}

void SceneController::CloseSceneAsync(const std::string& sceneName) {
    if (sceneName.empty()) {
        Log::Error("Scene: {0} not found", sceneName);
        return;
    }
    SceneManager& scenes = GetEngine().Scenes();
    // The engine decides here, not activeScenes: a scene that was never entered in the list can be
    // closed too, which is why the erase below first checks that the name was found.
    if (!scenes.IsLoaded(sceneName)) {
        return;
    }
    scenes.UnloadAsync(sceneName);
    if (const auto it = std::find(activeScenes.begin(), activeScenes.end(), sceneName);
        it != activeScenes.end()) {
        activeScenes.erase(it);
    }
    OnSceneClose.Raise(sceneName);
}

bool SceneController::IsSceneOpen(std::string_view sceneName) const {
    return std::find(activeScenes.begin(), activeScenes.end(), sceneName) != activeScenes.end();
}

void SceneController::StartLoadingScreen() {
    StartRoutine(BootStartCR());
}

void SceneController::SetLoadSpinnerActive(bool active) {
    if (active) {
        OpenSceneAsync("LoadingSpinnerScene", true);
    } else {
        CloseSceneAsync("LoadingSpinnerScene");
    }
}

void SceneController::DelayedOpenPopup(float delay, std::string popupScene) {
    StartRoutine(DelayedOpenPopupCR(delay, std::move(popupScene)));
}

// The name is taken by value because the coroutine outlives the call; a reference could dangle
// after the wait. Whether the popup is already open is checked when the delay is over, not when it
// is asked for.
Routine SceneController::DelayedOpenPopupCR(float delay, std::string popupScene) {
    co_await WaitForSeconds{delay};
    OpenSceneAsync(popupScene, true);
}

void SceneController::OnPhysicsTick() {
    if (hasLoaded) {
        timeSinceLoad += Time::Delta();
    }
}

Routine SceneController::BootStartCR() {
    co_await WaitForSeconds{0.5f};
    GameManager* gameManager = GameManager::Instance();
    LevelManager* levelManager = LevelManager::Instance();
    if (gameManager != nullptr && gameManager->loadFromGameScene && levelManager != nullptr) {
        sceneToLoad = levelManager->SceneToOpen();
        if (sceneToLoad.empty()) {
            co_return;  // the level manager has said why
        }
    } else {
        sceneToLoad = "GameMainMenu";
    }
    co_await NextFrame{};
    std::shared_ptr<AsyncOperation> load = GetEngine().Scenes().LoadAsync(sceneToLoad, LoadSceneMode::Single);
    if (!load) {
        co_return;  // the engine has logged the unknown name
    }
    // Set before the routine next gives up control, so the new scene waits until the loop below
    // allows it.
    load->allowSceneActivation = false;
    while (!load->IsDone()) {
        OnProgress.Raise(load->Progress());
        // 0.9 counts as ready: listeners get 0.9, then 1, and a second later the scene may
        // activate. At 0.45 they get 0.45 and the loop tries again next frame. Both branches must
        // wait, or the loop would hold up the frame.
        if (load->Progress() >= 0.9f) {
            OnProgress.Raise(1.f);
            co_await WaitForSeconds{1.f};
            load->allowSceneActivation = true;
            co_await NextFrame{};
        } else {
            co_await NextFrame{};
        }
    }
    currScene = sceneToLoad;
    activeScenes.push_back(sceneToLoad);
    // Asked for again, since the pointer fetched at the top is many frames old by now.
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetGameLoaded(true);
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio("BGM");
    }
    hasLoaded = true;
    // Does nothing when the main scene's load has already removed the loading screen.
    CloseSceneAsync("LoadingScreen");
}

void SceneController::Describe(TypeBuilder<SceneController>& type) {
    type.Doc("Opens main scenes and popups by name and runs the boot loader.");
    type.ClassEvent("OnProgress", OnProgress);
    type.ClassEvent("OnSceneClose", OnSceneClose);
    type.Operation("CloseSceneAsync", &SceneController::CloseSceneAsync);
    type.Operation("StartLoadingScreen", &SceneController::StartLoadingScreen);
    type.Operation("SetLoadSpinnerActive", &SceneController::SetLoadSpinnerActive);
}

}  // namespace ck
