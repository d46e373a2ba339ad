#pragma once

#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

template <class T>
class TypeBuilder;

/// Runs designer-wired actions a little after its scene starts, or after the game starts: `delayTime`
/// game seconds after the component's own first start, or, with `useGameStart`, after each
/// LevelManager::OnGameStart while it is enabled.
class SceneStartEvent : public Component {
public:
    // Designer fields: documented in Describe (SceneStartEvent.cpp).
    ActionList<> delayedEvent;
    float delayTime = 1;
    bool useGameStart = false;

    static void Describe(TypeBuilder<SceneStartEvent>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void HandleGameStart();
    Routine DelayedEventCR();

    ScopedConnection m_gameStart;  // while enabled
};

}  // namespace ck
