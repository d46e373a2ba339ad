#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class GameManager;

/// Prepares a game scene when it starts (clears the last result, resets the score, lays the main
/// menu over the scene) and runs designer-wired actions when the game starts and `startDelay`
/// seconds later. One per game scene.
class GameSceneController : public Component {
public:
    // Designer fields: documented in Describe (GameSceneController.cpp).
    bool isAdRecording = false;
    ActionList<> onInstructDisplay;
    ActionList<> onGameStart;
    float startDelay = 2;
    ActionList<> onDelayedGameStart;
    Ref<GameManager> gameManager;
    /// Set through ToggleClearedState.
    bool hasLevelCleared = false;

    bool HasLevelCleared() const { return hasLevelCleared; }
    void ToggleClearedState(bool newClear) { hasLevelCleared = newClear; }

    static void Describe(TypeBuilder<GameSceneController>& type);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;

private:
    void HandleGameStart();
    Routine DelayedGameStartCR();

    ScopedConnection m_gameStart;  // while enabled
};

}  // namespace ck
