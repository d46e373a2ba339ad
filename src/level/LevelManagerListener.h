#pragma once

#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Turns the level manager's events into designer-wired actions. A game's end runs `onGameEnd` and
/// then `onGameWin` or `onGameLose`; leaving a game (the exit button) runs `onGameEnd` only.
class LevelManagerListener : public Component {
public:
    /// Run when a game starts.
    ActionList<> onGameStart;
    /// Run when a lost game is continued.
    ActionList<> onGameContinue;
    /// Run when a game ends, won, lost or left.
    ActionList<> onGameEnd;
    /// Run after onGameEnd when the game was won.
    ActionList<> onGameWin;
    /// Run after onGameEnd when the game was lost.
    ActionList<> onGameLose;
    /// Run when the current level changes.
    ActionList<> onLevelUpdate;

    static void Describe(TypeBuilder<LevelManagerListener>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStart() { onGameStart.Invoke(); }
    void OnContinue() { onGameContinue.Invoke(); }
    void OnGameEnd(bool isWin);
    void OnGameClose() { onGameEnd.Invoke(); }
    void OnLevelUpdate() { onLevelUpdate.Invoke(); }

    // While enabled.
    ScopedConnection m_gameStart;
    ScopedConnection m_gameEnd;
    ScopedConnection m_gameClose;
    ScopedConnection m_levelUpdate;
    ScopedConnection m_continue;
};

}  // namespace ck
