#include "casualkit/behaviours/ObjectTool.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/LevelManager.h"

namespace ck {

void ObjectTool::OnEnable() {
    // The connections follow the managers' rule: while a manager shuts down, its entry is left alone.
    m_gameStart = LevelManager::OnGameStart.Connect(this, &ObjectTool::OnGameStart);
    m_gameEnd = GameManager::OnGameEnd.Connect(this, &ObjectTool::OnGameEnd);
}

void ObjectTool::OnDisable() {
    m_gameStart.Release();
    m_gameEnd.Release();
}

void ObjectTool::OnStart() {
    // Made during a game (a spawned obstacle): join it at once instead of waiting for the next one.
    if (const LevelManager* levels = LevelManager::Instance(); levels != nullptr && levels->GameStarted()) {
        isGameActive = true;
    }
    if (canActiveOnSceneStart) {
        StartRoutine(ActiveStartCR());
    }
}

void ObjectTool::OnGameStart() {
    isGameActive = true;
}

void ObjectTool::OnGameEnd(bool /*isWin*/) {
    if (!ignoreEndLock) {
        isGameActive = false;
    }
}

Routine ObjectTool::ActiveStartCR() {
    co_await WaitForSeconds{activeStartDelay};
    OnGameStart();
}

void ObjectTool::Describe(TypeBuilder<ObjectTool>& type) {
    type.Doc("The base of game-aware behaviours: active from the start of a game to its end.");
    type.Field("canActiveOnSceneStart", &ObjectTool::canActiveOnSceneStart)
        .Doc(
            "Starts by itself activeStartDelay seconds after it first runs, without waiting for a game to "
            "start. Default off.");
    type.Field("ignoreEndLock", &ObjectTool::ignoreEndLock)
        .Doc("Keeps running after the game ends. Default off.");
    type.Field("activeStartDelay", &ObjectTool::activeStartDelay)
        .Unit("s")
        .Min(0)
        .Doc("Seconds before a behaviour with canActiveOnSceneStart starts by itself. Default 1.");
}

}  // namespace ck
