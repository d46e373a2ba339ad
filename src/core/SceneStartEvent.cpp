/*
 * Runs the wired actions once a delay is over, started by one of two triggers: the component's own
 * start or the game's. Both handlers test useGameStart, in opposite senses, so one setting never
 * fires both.
 */
#include "casualkit/core/SceneStartEvent.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/LevelManager.h"

namespace ck {

void SceneStartEvent::OnEnable() {
    m_gameStart = LevelManager::OnGameStart.Connect(this, &SceneStartEvent::HandleGameStart);
}

void SceneStartEvent::OnDisable() {
    m_gameStart.Release();
}

void SceneStartEvent::OnStart() {
    if (!useGameStart) {
        StartRoutine(DelayedEventCR());
    }
}

void SceneStartEvent::HandleGameStart() {
    // The connection is made whatever the setting, and the flag is read at each game start, so a
    // change made while enabled counts from the next one.
    if (useGameStart) {
        StartRoutine(DelayedEventCR());
    }
}

Routine SceneStartEvent::DelayedEventCR() {
    co_await WaitForSeconds{delayTime};
    delayedEvent.Invoke();
}

void SceneStartEvent::Describe(TypeBuilder<SceneStartEvent>& type) {
    type.Doc("Runs wired actions a set time after its scene starts, or after the game starts.");
    type.Field("delayedEvent", &SceneStartEvent::delayedEvent).Doc("Run once the delay is over.");
    type.Field("delayTime", &SceneStartEvent::delayTime)
        .Unit("s")
        .Min(0)
        .Doc("Game seconds to wait. Default 1.");
    type.Field("useGameStart", &SceneStartEvent::useGameStart)
        .Doc("Wait for the game to start instead of the component's own start. Default false.");
}

}  // namespace ck
