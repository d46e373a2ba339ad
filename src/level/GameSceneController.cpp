/*
 * Prepares the shared managers when the scene starts, then answers the game-start signal with one
 * set of actions at once and another after a delay. OnStart takes one of two paths: a recording
 * asks LevelManager to start the game immediately, while a normal run opens the main menu and
 * leaves the start to it.
 */
#include "casualkit/level/GameSceneController.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"

namespace ck {

void GameSceneController::OnStart() {
    gameManager = GameManager::Instance();
    // Clears what an earlier game may have left in the managers, before either path below can
    // start a new one.
    if (GameManager* manager = gameManager.Get()) {
        manager->hasResolved = false;
    }
    if (ScoreManager* score = ScoreManager::Instance()) {
        score->ResetScore();
        score->scoreMult = 1;
    }
    if (isAdRecording) {
        if (LevelManager* levels = LevelManager::Instance()) {
            levels->GameDoStart();
        }
        return;
    }
    // Closing the menu is what starts the game.
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->OpenSceneAsync("GameMainMenu", true);
    }
    // Skipped when recording. The menu is opened asynchronously, so these actions should not count
    // on it being loaded yet.
    onInstructDisplay.Invoke();
}

void GameSceneController::OnEnable() {
    // Connected on enabling and not in OnStart, because OnStart may itself ask for the game to
    // start.
    m_gameStart = LevelManager::OnGameStart.Connect(this, &GameSceneController::HandleGameStart);
}

void GameSceneController::OnDisable() {
    m_gameStart.Release();
}

void GameSceneController::HandleGameStart() {
    onGameStart.Invoke();
    // Each game start launches its own routine, so a second start within startDelay runs the
    // delayed actions twice.
    StartRoutine(DelayedGameStartCR());
}

Routine GameSceneController::DelayedGameStartCR() {
    co_await WaitForSeconds{startDelay};
    onDelayedGameStart.Invoke();
}

void GameSceneController::OnTick() {
    // A keyboard restart for development.
    if (Input::GetKeyDown(KeyCode::R)) {
        // The key leads to "Level1" whichever scene this controller is in.
        if (SceneController* scenes = SceneController::Instance()) {
            scenes->OpenSceneAsync("Level1", false);
        }
    }
}

void GameSceneController::Describe(TypeBuilder<GameSceneController>& type) {
    type.Doc("Prepares a game scene, lays the main menu over it and runs the game-start actions.");
    type.Field("isAdRecording", &GameSceneController::isAdRecording)
        .Doc("Start the game at once, without the menu overlay (for recording footage).");
    type.Field("onInstructDisplay", &GameSceneController::onInstructDisplay)
        .Doc("Run when the scene starts normally, after the menu has been opened.");
    type.Field("onGameStart", &GameSceneController::onGameStart).Doc("Run when a game starts.");
    type.Field("startDelay", &GameSceneController::startDelay)
        .Unit("s")
        .Doc("Game seconds between the game start and onDelayedGameStart. Default 2.");
    type.Field("onDelayedGameStart", &GameSceneController::onDelayedGameStart)
        .Doc("Run startDelay seconds after the game starts.");
    type.Operation("ToggleClearedState", &GameSceneController::ToggleClearedState);
}

}  // namespace ck
