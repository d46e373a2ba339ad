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
    // Designer fields: documented in Describe (LevelManagerListener.cpp).
    ActionList<> onGameStart;
    ActionList<> onGameContinue;
    ActionList<> onGameEnd;
    ActionList<> onGameWin;
    ActionList<> onGameLose;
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
