#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

/// The designers' toolbox: operations to wire to other components' events (triggers, buttons,
/// animation events) that score, win or lose, play sounds, move, turn, detach, disable or destroy
/// objects. It reaches the boot scene's managers itself, so a level scene's action lists can end a
/// game through it. While `isActive` is false the scoring, resolving and detaching operations do
/// nothing; the others always run.
class ObjectUtility : public Component {
public:
    // Designer fields: documented in Describe (ObjectUtility.cpp).
    bool isActive = true;
    float objectLifetime = 0;
    float destroyDelay = 0;
    float tweenTime = 1;
    Vec3 currPos{0};
    Vec3 currRot{0};

    /// With `active` and a positive `objectLifetime`, destroys the object after that many seconds.
    void StartDestroy(bool active);
    void SetActive(bool newActive) { isActive = newActive; }

    /// Adds `delta` points through the score manager (times its multiplier). Gated by `isActive`.
    void AddScore(int delta);
    /// Adds `delta` to the score manager's multiplier, capped at its maximum.
    void AddScoreMultiplier(int delta);
    /// Multiplies the score by `multiplier`.
    void MultiplyScore(float multiplier);
    /// Multiplies the score by the score manager's own multiplier.
    void MultiplyScore();
    void ResetStreak();

    /// Ends the game as a win or a loss at once (no scene delay). Gated by `isActive`.
    void ResolveGame(bool isWin);
    /// Wins when the level's score requirement is reached; otherwise nothing.
    void DoWinIfScoreReach();
    /// Ends play at once (the level manager's game-end event, so game-aware behaviours stop), then
    /// resolves the game as a win `time` seconds later if `isActive` still holds.
    void DelayedWin(float time);
    /// As DelayedWin, for a loss.
    void DelayedLose(float time);

    /// Detaches the object from its parent, keeping its world placement. Gated by `isActive`.
    void RemoveParent();
    /// Deactivates the object `delay` seconds from now, when it is active in the hierarchy now.
    void DelayedDisableSceneObject(float delay);
    /// Destroys `obj` after `destroyDelay` seconds.
    void DestroyObject(SceneObject* obj);

    void PlayAudio(const std::string& id);
    void StopAudio(const std::string& id);
    void ChangeTimeScale(float newTimeScale);

    /// Tween the world position over `tweenTime` so that one axis grows by the delta; the other axes
    /// keep the values they have at the call.
    void MoveObjectX(float xDelta);
    void MoveObjectY(float yDelta);
    void MoveObjectZ(float zDelta);
    /// Tween the world position over `tweenTime` so that one axis reaches the value.
    void MoveToX(float newX);
    void MoveToY(float newY);
    void MoveToZ(float newZ);
    /// Take the local Euler angles, set one axis to the value, and tween the world rotation to those
    /// angles over `tweenTime`.
    void RotateObjectX(float newX);
    void RotateObjectY(float newY);

    /// Writes `msg` to the log at information level.
    void LogMessage(const std::string& msg);

    static void Describe(TypeBuilder<ObjectUtility>& type);

private:
    void DelayedResolve(float time, bool isWin);
    Routine ResolveLaterCR(float time, bool isWin);
    Routine DisableLaterCR(float delay);
    /// Tweens to `currPos` after `change` has set it from the world position.
    void MoveTo(int axis, float value, bool relative);
    void RotateTo(int axis, float value);
};

}  // namespace ck
