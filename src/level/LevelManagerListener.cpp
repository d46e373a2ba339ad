/*
 * Forwards the level manager's class-wide events to action lists set up in the editor data.
 * Connections are made in OnEnable and dropped in OnDisable, so an event raised while the
 * component is disabled is missed and not replayed later. The events are static members, so
 * connecting needs no level manager instance.
 */
#include "casualkit/level/LevelManagerListener.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/LevelManager.h"

namespace ck {

void LevelManagerListener::OnEnable() {
    m_gameStart = LevelManager::OnGameStart.Connect(this, &LevelManagerListener::OnGameStart);
    m_gameEnd = LevelManager::OnGameEnd.Connect(this, &LevelManagerListener::OnGameEnd);
    m_gameClose = LevelManager::OnGameClose.Connect(this, &LevelManagerListener::OnGameClose);
    m_levelUpdate = LevelManager::onLevelUpdate.Connect(this, &LevelManagerListener::OnLevelUpdate);
    m_continue = LevelManager::OnContinue.Connect(this, &LevelManagerListener::OnContinue);
}

void LevelManagerListener::OnDisable() {
    // Each connection made in OnEnable needs its release here; otherwise a disabled component
    // would go on running its actions.
    m_gameStart.Release();
    m_gameEnd.Release();
    m_gameClose.Release();
    m_levelUpdate.Release();
    m_continue.Release();
}

void LevelManagerListener::OnGameEnd(bool isWin) {
    // Actions common to both results come first, so those in onGameWin or onGameLose can build on
    // what onGameEnd has done.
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
