#pragma once

#include "casualkit/data/AnimatorData.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace ck {

class AnimationPlayer;

/// Starts animations for designers and game code through one component: plays states of the
/// animation player on this object or below it by name (at once or after a delay), plays a random
/// state from a named set of alternatives, sets bool and speed parameters, can be locked so that
/// nothing new plays, and relays animation events to designer event lists, with a delayed
/// follow-up.
class AnimatorController : public Component {
public:
    // Designer fields: documented in Describe (AnimatorController.cpp).
    Ref<AnimationPlayer> targetAnimator;
    std::string animToPlay;
    float animSpeedMultiplier = 1;
    ActionList<> onAnimEvent;
    float eventDelay = 0;
    ActionList<> onDelayedAnimEvent;
    std::vector<AnimatorData> animList;
    bool lockAnimator = false;
    /// The entry the last TriggerAnimation used; null before any.
    const AnimatorData* currAnimData = nullptr;

    /// The player, looked up first when none is set.
    AnimationPlayer* TargetAnimator();
    /// targetAnimator = the first animation player on this object or below it.
    void GetAnimator();
    void ChangeAnimator(AnimationPlayer* newAnimator);
    /// Records `newAnim` in animToPlay; plays it when it is not empty and the component is not
    /// locked.
    void PlayAnimation(std::string_view newAnim);
    /// "<delay> <state>": after `delay` seconds of game time, PlayAnimation(state).
    void DelayPlayAnim(std::string_view animData);
    /// Plays one of the states of the first animList entry with that id, picked uniformly at
    /// random, and makes that entry the current one. Nothing for an empty id, an unknown id or
    /// while locked.
    void TriggerAnimation(std::string_view id);
    void SetLock(bool newLock);
    /// Sets the player's bool parameter.
    void SetParamTrue(std::string_view paramName);
    void SetParamFalse(std::string_view paramName);
    /// With a player: animSpeedMultiplier = `newMultiplier`, and "speedMultiplier" follows it.
    void ChangeAnimSpeedMultiplier(float newMultiplier);
    void IncrementAnimSpeedMultiplier(float delta);
    /// Stops the player's playback.
    void StopAnimation();
    /// Enables or disables the player.
    void SetAnimEnabled(bool newEnable);
    /// Called from animation events in the clips: runs onAnimEvent, then the current entry's event
    /// list, and, when the object is active, onDelayedAnimEvent eventDelay seconds later.
    void TriggerEvent();

    static void Describe(TypeBuilder<AnimatorController>& type);

protected:
    void OnStart() override;

private:
    Routine DelayPlayCR(float delay, std::string state);
    Routine DelayedEventCR();
};

}  // namespace ck
