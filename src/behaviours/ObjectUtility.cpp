/*
 * Offers small operations that events can call, each forwarding to a manager, to the engine or to
 * a tween on this object. Operations that need a running manager look it up through one helper at
 * the moment of the call and do nothing when it returns null. Delayed endings and disabling run as
 * routines on this component, and a delayed ending finishes through the same ResolveGame that an
 * immediate one uses. Moves and turns go through MoveTo and RotateTo, which keep their last target
 * in currPos and currRot.
 */
#include "casualkit/behaviours/ObjectUtility.h"

#include "casualkit/core/AudioManager.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Log.h"

namespace ck {

namespace {

/// The running manager M for operation `operation` of `owner`. A manager that is shutting down is
/// no error (the game is closing or changing scenes); one that was never there is the designer's.
template <class M>
M* Manager(const ObjectUtility& owner, const char* operation, const char* managerName) {
    // Tested before the instance, so a manager that is closing down gives null without the error
    // below. Callers must treat null as a reason to do nothing, since any message has already been
    // logged.
    if (M::IsShuttingDown()) {
        return nullptr;
    }
    M* manager = M::Instance();
    if (manager == nullptr) {
        Log::Error("ObjectUtility: {0} on {1} found no {2}", operation, owner.Name(), managerName);
    }
    return manager;
}

}  // namespace

// Acts on the object this component sits on, unlike DestroyObject, which takes its object as an
// argument. Passing false only skips the scheduling; it does not call off a destruction scheduled
// earlier.
void ObjectUtility::StartDestroy(bool active) {
    if (objectLifetime > 0 && active) {
        GetEngine().Destroy(GetObject(), objectLifetime);
    }
}

void ObjectUtility::AddScore(int delta) {
    if (!isActive) {
        return;
    }
    if (ScoreManager* score = Manager<ScoreManager>(*this, "AddScore", "score manager")) {
        score->AddScore(delta);
    }
}

// Not gated by isActive, unlike AddScore: the multiplier still changes while this component is
// switched off.
void ObjectUtility::AddScoreMultiplier(int delta) {
    if (ScoreManager* score = Manager<ScoreManager>(*this, "AddScoreMultiplier", "score manager")) {
        score->AddScoreMultiplier(static_cast<float>(delta));
    }
}

void ObjectUtility::MultiplyScore(float multiplier) {
    if (ScoreManager* score = Manager<ScoreManager>(*this, "MultiplyScore", "score manager")) {
        // The flag chooses the factor: false uses the number passed here, true in the overload
        // below uses the score manager's own multiplier.
        score->MultiplyScore(false, multiplier);
    }
}

void ObjectUtility::MultiplyScore() {
    if (ScoreManager* score = Manager<ScoreManager>(*this, "MultiplyScore", "score manager")) {
        // With the flag true the factor comes from the manager, so the 1 is only a filler for the
        // second parameter.
        score->MultiplyScore(true, 1);
    }
}

void ObjectUtility::ResetStreak() {
    if (ScoreManager* score = Manager<ScoreManager>(*this, "ResetStreak", "score manager")) {
        score->ResetStreak();
    }
}

// The isActive test comes before the lookup, so a switched-off component logs no error about a
// missing game manager. Delayed endings pass through here too and meet the same test when their
// wait is over.
void ObjectUtility::ResolveGame(bool isWin) {
    if (!isActive) {
        return;
    }
    if (GameManager* game = Manager<GameManager>(*this, "ResolveGame", "game manager")) {
        game->ResolveGame(isWin, 0);
    }
}

void ObjectUtility::DoWinIfScoreReach() {
    LevelManager* levels = Manager<LevelManager>(*this, "DoWinIfScoreReach", "level manager");
    // The game manager is looked up only once the requirement is met, so a call made too early
    // ends quietly. This path calls the game manager itself and therefore does not depend on
    // isActive.
    if (levels == nullptr || !levels->DidScoreReachLevelReq()) {
        return;
    }
    if (GameManager* game = Manager<GameManager>(*this, "DoWinIfScoreReach", "game manager")) {
        game->ResolveGame(true, 0);
    }
}

void ObjectUtility::DelayedWin(float time) {
    DelayedResolve(time, true);
}

void ObjectUtility::DelayedLose(float time) {
    DelayedResolve(time, false);
}

// Shared by DelayedWin and DelayedLose; isWin also selects the operation name shown if the level
// manager is not found.
void ObjectUtility::DelayedResolve(float time, bool isWin) {
    // Play stops now so that movers and spawners freeze while the ending plays out; the game manager
    // raises the level's game-end event once more when it resolves.
    if (LevelManager* levels =
            Manager<LevelManager>(*this, isWin ? "DelayedWin" : "DelayedLose", "level manager")) {
        levels->GameEnd(isWin);
    }
    // Started even when no level manager was found, so the game still gets resolved after the
    // wait. Each call starts its own routine; a second call does not replace the first.
    StartRoutine(ResolveLaterCR(time, isWin));
}

Routine ObjectUtility::ResolveLaterCR(float time, bool isWin) {
    co_await WaitForSeconds{time};
    // isActive is read now, not when the wait began: switching the component off during the delay
    // cancels the result, although play has already been ended.
    ResolveGame(isWin);
}

void ObjectUtility::RemoveParent() {
    if (isActive) {
        // Keeping the world placement means the local values are recomputed, so the object does
        // not jump when it leaves its parent.
        GetObject().GetTransform().SetParent(nullptr, /*worldPositionStays=*/true);
    }
}

void ObjectUtility::DelayedDisableSceneObject(float delay) {
    // Checked only at the call. An object that is inactive at this moment starts no countdown, and
    // activating it later does not start one.
    if (GetObject().ActiveInHierarchy()) {
        StartRoutine(DisableLaterCR(delay));
    }
}

Routine ObjectUtility::DisableLaterCR(float delay) {
    co_await WaitForSeconds{delay};
    GetObject().SetActive(false);
}

void ObjectUtility::DestroyObject(SceneObject* obj) {
    // The object comes from the event's wiring, so an empty argument is reported here before it is
    // dereferenced below.
    if (obj == nullptr) {
        Log::Error("ObjectUtility: DestroyObject on {0} was given no object", Name());
        return;
    }
    GetEngine().Destroy(*obj, destroyDelay);
}

void ObjectUtility::PlayAudio(const std::string& id) {
    if (AudioManager* audio = Manager<AudioManager>(*this, "PlayAudio", "audio manager")) {
        audio->PlayAudio(id);
    }
}

void ObjectUtility::StopAudio(const std::string& id) {
    if (AudioManager* audio = Manager<AudioManager>(*this, "StopAudio", "audio manager")) {
        audio->StopAudio(id);
    }
}

void ObjectUtility::ChangeTimeScale(float newTimeScale) {
    // A static call, so no manager instance is looked up and no missing-manager error can come
    // from here.
    GameManager::ChangeTimeScale(newTimeScale);
}

// The axis is 0, 1 or 2 for x, y or z. From (1, 2, 3), MoveObjectY(4) targets (1, 6, 3), while
// MoveToY(4) targets (1, 4, 3).
void ObjectUtility::MoveTo(int axis, float value, bool relative) {
    Transform& transform = GetObject().GetTransform();
    // Read afresh on each call, so a relative move made while an earlier tween is under way counts
    // from where the object is now, not from where that tween was heading. A value written to
    // currPos beforehand is overwritten.
    currPos = transform.Position();
    currPos[axis] = relative ? currPos[axis] + value : value;
    tween::Move(transform, currPos, tweenTime);
}

void ObjectUtility::RotateTo(int axis, float value) {
    Transform& transform = GetObject().GetTransform();
    currRot = transform.LocalEulerAngles();
    // The value replaces the angle rather than adding to it, so repeating the same call asks for
    // the same angle again. The other two axes keep the angles just read.
    currRot[axis] = value;
    tween::Rotate(transform, currRot, tweenTime);
}

void ObjectUtility::MoveObjectX(float xDelta) {
    MoveTo(0, xDelta, true);
}
void ObjectUtility::MoveObjectY(float yDelta) {
    MoveTo(1, yDelta, true);
}
void ObjectUtility::MoveObjectZ(float zDelta) {
    MoveTo(2, zDelta, true);
}
void ObjectUtility::MoveToX(float newX) {
    MoveTo(0, newX, false);
}
void ObjectUtility::MoveToY(float newY) {
    MoveTo(1, newY, false);
}
void ObjectUtility::MoveToZ(float newZ) {
    MoveTo(2, newZ, false);
}
void ObjectUtility::RotateObjectX(float newX) {
    RotateTo(0, newX);
}
void ObjectUtility::RotateObjectY(float newY) {
    RotateTo(1, newY);
}

void ObjectUtility::LogMessage(const std::string& msg) {
    // The message is passed as an argument, not as the format, so braces in the designer's text
    // are not taken for placeholders.
    Log::Info("{0}", msg);
}

void ObjectUtility::Describe(TypeBuilder<ObjectUtility>& type) {
    type.Doc("Designer operations to score, resolve the game, play sounds, move, turn, detach and destroy.");
    type.Field("isActive", &ObjectUtility::isActive)
        .Doc("Lets the scoring, resolving and detaching operations run. Default on.");
    type.Field("objectLifetime", &ObjectUtility::objectLifetime)
        .Unit("s")
        .Doc("Seconds StartDestroy waits before destroying the object; 0 or less never destroys. Default 0.");
    type.Field("destroyDelay", &ObjectUtility::destroyDelay)
        .Unit("s")
        .Min(0)
        .Doc("Seconds DestroyObject waits before destroying its object. Default 0.");
    type.Field("tweenTime", &ObjectUtility::tweenTime)
        .Unit("s")
        .Min(0)
        .Doc("Seconds the move and turn operations take. Default 1.");
    type.Field("currPos", &ObjectUtility::currPos).Doc("Set at run time: the last move's world target.");
    type.Field("currRot", &ObjectUtility::currRot)
        .Doc("Set at run time: the last turn's Euler angles, degrees.");
    type.Operation("StartDestroy", &ObjectUtility::StartDestroy);
    type.Operation("SetActive", &ObjectUtility::SetActive);
    type.Operation("AddScore", &ObjectUtility::AddScore);
    type.Operation("AddScoreMultiplier", &ObjectUtility::AddScoreMultiplier);
    // The two overloads are registered under different names, since the name is what tells them
    // apart here: this one takes its factor from the designer, the next one from the score
    // manager.
    type.Operation("MultiplyScore",
                   static_cast<void (ObjectUtility::*)(float)>(&ObjectUtility::MultiplyScore));
    type.Operation("MultiplyScoreByMultiplier",
                   static_cast<void (ObjectUtility::*)()>(&ObjectUtility::MultiplyScore));
    type.Operation("ResetStreak", &ObjectUtility::ResetStreak);
    type.Operation("ResolveGame", &ObjectUtility::ResolveGame);
    type.Operation("DoWinIfScoreReach", &ObjectUtility::DoWinIfScoreReach);
    type.Operation("DelayedWin", &ObjectUtility::DelayedWin);
    type.Operation("DelayedLose", &ObjectUtility::DelayedLose);
    type.Operation("RemoveParent", &ObjectUtility::RemoveParent);
    type.Operation("DelayedDisableSceneObject", &ObjectUtility::DelayedDisableSceneObject);
    type.Operation("DestroyObject", &ObjectUtility::DestroyObject);
    type.Operation("PlayAudio", &ObjectUtility::PlayAudio);
    type.Operation("StopAudio", &ObjectUtility::StopAudio);
    type.Operation("ChangeTimeScale", &ObjectUtility::ChangeTimeScale);
    type.Operation("MoveObjectX", &ObjectUtility::MoveObjectX);
    type.Operation("MoveObjectY", &ObjectUtility::MoveObjectY);
    type.Operation("MoveObjectZ", &ObjectUtility::MoveObjectZ);
    type.Operation("MoveToX", &ObjectUtility::MoveToX);
    type.Operation("MoveToY", &ObjectUtility::MoveToY);
    type.Operation("MoveToZ", &ObjectUtility::MoveToZ);
    type.Operation("RotateObjectX", &ObjectUtility::RotateObjectX);
    type.Operation("RotateObjectY", &ObjectUtility::RotateObjectY);
    type.Operation("LogMessage", &ObjectUtility::LogMessage);
}

}  // namespace ck
