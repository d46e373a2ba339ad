/*
 * Watches a rigid body on each physics tick and adds to the score once, when the body moves fast
 * enough or rolls far enough from its starting angle. Nothing is scored until a game has started,
 * learned from the OnGameStart event or from a check at start. If the requirement is then reached,
 * a routine waits and asks the game manager for a win.
 */
#include "casualkit/level/ScoreOnVelocity.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"

namespace ck {
namespace {
// Euler angles read back in [0, 360): a roll that wobbled just below the start reads close to 360
// and is taken as no roll at all.
constexpr float kWrapAround = 359;
}  // namespace

// The starting angles are the baseline for ShouldScore. The GameStarted check covers a game that
// began before this component was connected to the event, as with an object spawned in mid-game.
void ScoreOnVelocity::OnStart() {
    if (!rb) {
        rb = GetComponent<RigidBody>();
    }
    if (RigidBody* body = rb.Get()) {
        startRotation = body->GetTransform().EulerAngles();
    }
    if (const LevelManager* levels = LevelManager::Instance(); levels != nullptr && levels->GameStarted()) {
        hasGameStarted = true;
    }
}

void ScoreOnVelocity::OnEnable() {
    m_gameStart = LevelManager::OnGameStart.Connect(this, &ScoreOnVelocity::OnGameStart);
}

void ScoreOnVelocity::OnDisable() {
    m_gameStart.Release();
}

void ScoreOnVelocity::OnGameStart() {
    hasGameStarted = true;
}

// The speed bound is inclusive and the angle bound strict: with the defaults, speed 50 scores but
// a roll of exactly 10 does not. From a start of 0, a roll of 12 scores, while 359.5 is treated as
// 0 and does not. From a start of 90, a roll of 75 gives -15 and scores.
bool ScoreOnVelocity::ShouldScore(float speed, float roll) const {
    if (speed >= velocityTrigger) {
        return true;
    }
    float tipped = roll - startRotation.z;
    if (tipped > kWrapAround) {
        tipped = 0;
    }
    return tipped > angleTipVal || tipped < -angleTipVal;
}

void ScoreOnVelocity::OnPhysicsTick() {
    RigidBody* body = rb.Get();
    if (hasTriggered || !hasGameStarted || body == nullptr) {
        return;
    }
    if (!ShouldScore(glm::length(body->Velocity()), body->GetTransform().EulerAngles().z)) {
        return;
    }
    // Set before AddScore, whose handlers run inside the call, so the object is already marked as
    // used when they run.
    hasTriggered = true;
    ScoreManager* scoreManager = ScoreManager::Instance();
    if (scoreManager == nullptr) {
        return;
    }
    scoreManager->AddScore(1);
    // Asked after AddScore so that this point counts. With resolveOnReachRequirement set, AddScore
    // has already resolved the game, and the later win has no effect.
    if (LevelManager* levels = LevelManager::Instance();
        levels != nullptr && levels->DidScoreReachLevelReq()) {
        StartRoutine(WinCR());
    }
}

// The game manager is looked up after the wait, so no pointer is held across it. The score is not
// tested again.
Routine ScoreOnVelocity::WinCR() {
    co_await WaitForSeconds{winDelay};
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ResolveGame(true, 0);
    }
}

void ScoreOnVelocity::Describe(TypeBuilder<ScoreOnVelocity>& type) {
    type.Doc("Scores one point when its physics object is flung or tipped over during a game.");
    type.Field("velocityTrigger", &ScoreOnVelocity::velocityTrigger)
        .Unit("m/s")
        .Doc("Speed at which the object scores, m/s. Default 50.");
    type.Field("angleTipVal", &ScoreOnVelocity::angleTipVal)
        .Unit("degrees")
        .Doc(
            "Roll away from the starting roll at which the object counts as tipped over, degrees. Default "
            "10.");
    type.Field("winDelay", &ScoreOnVelocity::winDelay)
        .Unit("s")
        .Doc("Seconds between reaching the requirement through this object and the win. Default 1.");
    type.Field("rb", &ScoreOnVelocity::rb).Doc("The body watched; the object's own when not set.");
    type.Field("hasTriggered", &ScoreOnVelocity::hasTriggered)
        .Doc("The object has scored; it scores only once.");
    type.Field("hasGameStarted", &ScoreOnVelocity::hasGameStarted).Doc("A game is under way.");
    type.Field("startRotation", &ScoreOnVelocity::startRotation)
        .Unit("degrees")
        .Doc("The body's rotation as Euler angles, degrees, taken when first started.");
}

}  // namespace ck
