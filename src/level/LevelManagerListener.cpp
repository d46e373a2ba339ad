#include "casualkit/level/LevelManagerListener.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/LevelManager.h"

namespace ck {

void LevelManagerListener::OnEnable() {
    LevelManager::OnGameStart.Subscribe(this, &LevelManagerListener::OnGameStart);
    LevelManager::OnGameEnd.Subscribe(this, &LevelManagerListener::OnGameEnd);
    LevelManager::OnGameClose.Subscribe(this, &LevelManagerListener::OnGameClose);
    LevelManager::onLevelUpdate.Subscribe(this, &LevelManagerListener::OnLevelUpdate);
    LevelManager::OnContinue.Subscribe(this, &LevelManagerListener::OnContinue);
}

void LevelManagerListener::OnDisable() {
    if (LevelManager::IsShuttingDown()) {
        return;
    }
    LevelManager::OnGameStart.Unsubscribe(this, &LevelManagerListener::OnGameStart);
    LevelManager::OnGameEnd.Unsubscribe(this, &LevelManagerListener::OnGameEnd);
    LevelManager::OnGameClose.Unsubscribe(this, &LevelManagerListener::OnGameClose);
    LevelManager::onLevelUpdate.Unsubscribe(this, &LevelManagerListener::OnLevelUpdate);
    LevelManager::OnContinue.Unsubscribe(this, &LevelManagerListener::OnContinue);
}

void LevelManagerListener::OnGameEnd(bool isWin) {
    onGameEnd.Invoke();
    if (isWin) {
        onGameWin.Invoke();
    } else {
        onGameLose.Invoke();
    }
}

void LevelManagerListener::Describe(TypeBuilder<LevelManagerListener>& type) {
    type.Doc("Runs designer-wired actions on the level manager's game-flow events.");
    type.Field("onGameStart", &LevelManagerListener::onGameStart).Doc("Run when a game starts.");
    type.Field("onGameContinue", &LevelManagerListener::onGameContinue)
        .Doc("Run when a lost game is continued.");
    type.Field("onGameEnd", &LevelManagerListener::onGameEnd).Doc("Run when a game ends, won, lost or left.");
    type.Field("onGameWin", &LevelManagerListener::onGameWin)
        .Doc("Run after onGameEnd when the game was won.");
    type.Field("onGameLose", &LevelManagerListener::onGameLose)
        .Doc("Run after onGameEnd when the game was lost.");
    type.Field("onLevelUpdate", &LevelManagerListener::onLevelUpdate)
        .Doc("Run when the current level changes.");
}

}  // namespace ck
