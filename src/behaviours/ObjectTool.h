#pragma once

#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// The base of every game-aware behaviour: it takes part in a game from the level manager's
/// game-start event to the game manager's game-end event, and subclasses do their per-tick work only
/// while IsGameActive(). A tool made while a game is already running joins it at its first
/// activation; one with `canActiveOnSceneStart` starts by itself `activeStartDelay` seconds after it.
///
/// Subclasses that override OnEnable, OnDisable or OnStart call this class's version first.
class ObjectTool : public Component {
public:
    // Designer fields: documented in Describe (ObjectTool.cpp).
    bool canActiveOnSceneStart = false;
    bool ignoreEndLock = false;
    float activeStartDelay = 1;

    /// True while this behaviour takes part in a running game.
    bool IsGameActive() const { return isGameActive; }

    /// A game starts: the behaviour becomes active.
    virtual void OnGameStart();
    /// A game ended: the behaviour becomes inactive unless `ignoreEndLock`.
    virtual void OnGameEnd(bool isWin);

    static void Describe(TypeBuilder<ObjectTool>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    bool isGameActive = false;

private:
    Routine ActiveStartCR();

    // While enabled.
    ScopedConnection m_gameStart;
    ScopedConnection m_gameEnd;
};

}  // namespace ck
