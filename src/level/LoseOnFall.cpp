#include "casualkit/level/LoseOnFall.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/LevelManager.h"

namespace ck {

void LoseOnFall::OnEnable() {
    m_gameStart = LevelManager::OnGameStart.Connect(this, &LoseOnFall::OnGameStart);
    m_gameEnd = LevelManager::OnGameEnd.Connect(this, &LoseOnFall::OnGameEnd);
}

void LoseOnFall::OnDisable() {
    m_gameStart.Release();
    m_gameEnd.Release();
}

void LoseOnFall::OnGameStart() {
    hasStarted = true;
}

void LoseOnFall::OnGameEnd(bool /*isWin*/) {
    hasStarted = false;
}

void LoseOnFall::OnAfterTick() {
    const Transform& place = GetTransform();
    const float height = place.Position().y;
    // Never above the ground, whatever killHeight says.
    if (!hasStarted || height > 0 || height > killHeight) {
        return;
    }
    onEnd.Invoke();
    // The resolution ends the game, and OnGameEnd clears hasStarted: this fires once per game. Without
    // a game manager it is cleared here.
    if (GameManager* game = GameManager::Instance()) {
        game->ResolveGame(false, showLoseDelay);
    }
    hasStarted = false;
    if (effectTemplate) {
        // Made at the root of the scene, so the effect stays in the world.
        Instantiate(effectTemplate, place.Position(), place.Rotation());
    }
}

void LoseOnFall::Describe(TypeBuilder<LoseOnFall>& type) {
    type.Doc("Loses the game when its object falls to a height during a game.");
    type.Field("killHeight", &LoseOnFall::killHeight)
        .Unit("m")
        .Doc(
            "The height at or below which the game is lost; it takes a height of 0 or below as well. Default "
            "-100.");
    type.Field("showLoseDelay", &LoseOnFall::showLoseDelay)
        .Unit("s")
        .Min(0)
        .Doc("Seconds between the fall and the lose screen. Default 1.");
    type.Field("effectTemplate", &LoseOnFall::effectTemplate)
        .Doc("An effect left in the world where the object fell. Optional.");
    type.Field("onEnd", &LoseOnFall::onEnd).Doc("Run when the object falls, before the game is lost.");
    type.Field("hasStarted", &LoseOnFall::hasStarted).Doc("A game is under way.");
}

}  // namespace ck
