/*
 * Drives one animation player on behalf of designers and game code, and relays events from its
 * clips. Every playback or parameter call fetches the player through TargetAnimator, which looks
 * it up again while none is set, and does nothing to the animation when none is found. The lock
 * holds back new states only; parameters, speed, stopping and enabling still work.
 * TriggerAnimation remembers its entry, and TriggerEvent later uses that entry to run the matching
 * event list.
 */
#include "casualkit/visuals/AnimatorController.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

namespace ck {
namespace {

constexpr std::string_view kSpeedParameter = "speedMultiplier";

}  // namespace

void AnimatorController::OnStart() {
    // The lookup replaces whatever targetAnimator held before, so a player to be used instead has
    // to be given through ChangeAnimator after start.
    GetAnimator();
    // Switching the object off and on again starts its animation over in the default state, so a
    // template instance or a re-used object never begins in the middle of an old state. OnStart does
    // not run again; OnEnable does.
    SceneObject& object = GetObject();
    object.SetActive(false);
    object.SetActive(true);
    // This has to come after the switch off and on, which would put the player back into its
    // default state.
    if (!animToPlay.empty()) {
        PlayAnimation(animToPlay);
    }
}

AnimationPlayer* AnimatorController::TargetAnimator() {
    if (!targetAnimator) {
        GetAnimator();
    }
    return targetAnimator.Get();
}

void AnimatorController::GetAnimator() {
    targetAnimator = GetObject().GetComponentInChildren<AnimationPlayer>();
}

void AnimatorController::ChangeAnimator(AnimationPlayer* newAnimator) {
    targetAnimator = newAnimator;
}

void AnimatorController::PlayAnimation(std::string_view newAnim) {
    animToPlay = std::string(newAnim);
    // The name is recorded before this test, so a locked request still replaces animToPlay.
    // Unlocking does not replay it.
    if (newAnim.empty() || lockAnimator) {
        return;
    }
    if (AnimationPlayer* animator = TargetAnimator()) {
        animator->Play(newAnim);
    } else {
        Log::Warning("AnimatorController on {0}: no animation player to play {1}", GetObject().Path(),
                     newAnim);
    }
}

void AnimatorController::DelayPlayAnim(std::string_view animData) {
    // Only the first blank separates the two parts, so a state name may contain blanks: "0.5 Run
    // Fast" gives a delay of 0.5 and the state "Run Fast". A leading blank would leave the delay
    // text empty.
    const std::size_t blank = animData.find(' ');
    if (blank == std::string_view::npos) {
        Log::Error("AnimatorController on {0}: DelayPlayAnim takes \"<seconds> <state>\", not \"{1}\"",
                   GetObject().Path(), animData);
        return;
    }
    const float delay = GameUtilities::StringToFloat(animData.substr(0, blank));
    // The state is copied into a string because the routine goes on after this call returns, when
    // the text behind animData may be gone.
    StartRoutine(DelayPlayCR(delay, std::string(animData.substr(blank + 1))));
}

Routine AnimatorController::DelayPlayCR(float delay, std::string state) {
    co_await WaitForSeconds{delay};
    // The lock is tested now, not when the delay was requested: locking during the wait suppresses
    // the state, and unlocking during it lets the state play. Earlier delayed requests are not
    // cancelled by later ones.
    PlayAnimation(state);
}

void AnimatorController::TriggerAnimation(std::string_view id) {
    if (id.empty() || lockAnimator) {
        return;
    }
    for (const AnimatorData& entry : animList) {
        if (entry.animId != id) {
            continue;
        }
        // The search ends at the first entry with the id, even an empty one. A later duplicate is
        // never tried, and the previous current entry stays in place.
        if (entry.animClipToPlay.empty()) {
            return;
        }
        // The pick serves directly as an index, so the upper bound must be exclusive: three states
        // give 0, 1 or 2.
        const int pick = Random::Range(0, static_cast<int>(entry.animClipToPlay.size()));
        // This points into animList, so the list must not be resized or replaced while the entry
        // is still current. It is set even when no player is found, so TriggerEvent can still run
        // the entry's events.
        currAnimData = &entry;
        if (AnimationPlayer* animator = TargetAnimator()) {
            animator->Play(entry.animClipToPlay[static_cast<std::size_t>(pick)]);
        }
        return;
    }
}

void AnimatorController::SetLock(bool newLock) {
    lockAnimator = newLock;
}

void AnimatorController::SetParamTrue(std::string_view paramName) {
    if (AnimationPlayer* animator = TargetAnimator()) {
        animator->SetBool(paramName, true);
    }
}

void AnimatorController::SetParamFalse(std::string_view paramName) {
    if (AnimationPlayer* animator = TargetAnimator()) {
        animator->SetBool(paramName, false);
    }
}

void AnimatorController::ChangeAnimSpeedMultiplier(float newMultiplier) {
    // Without a player the field keeps its old value too, so the field and the player's parameter
    // do not drift apart here.
    if (AnimationPlayer* animator = TargetAnimator()) {
        animSpeedMultiplier = newMultiplier;
        animator->SetFloat(kSpeedParameter, animSpeedMultiplier);
    }
}

void AnimatorController::IncrementAnimSpeedMultiplier(float delta) {
    // Going through the setter keeps both in step: 1 plus a delta of 0.5 sets field and parameter
    // to 1.5. Without a player, repeated increments do not add up.
    ChangeAnimSpeedMultiplier(animSpeedMultiplier + delta);
}

void AnimatorController::StopAnimation() {
    if (AnimationPlayer* animator = TargetAnimator()) {
        animator->Stop();
    }
}

void AnimatorController::SetAnimEnabled(bool newEnable) {
    if (AnimationPlayer* animator = TargetAnimator()) {
        animator->SetEnabled(newEnable);
    }
}

void AnimatorController::TriggerEvent() {
    onAnimEvent.Invoke();
    if (currAnimData != nullptr) {
        currAnimData->TriggerAnimEvent();
    }
    // Tested after both lists have run, because one of their actions may have switched the object
    // off.
    if (GetObject().ActiveInHierarchy()) {
        StartRoutine(DelayedEventCR());
    }
}

Routine AnimatorController::DelayedEventCR() {
    // The delay is read when the routine runs, and each TriggerEvent starts its own wait, so two
    // events in quick succession give two delayed runs.
    co_await WaitForSeconds{eventDelay};
    onDelayedAnimEvent.Invoke();
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
    type.Doc("Plays animation states by name, random alternatives by id, and relays animation events.");
    type.Field("targetAnimator", &AnimatorController::targetAnimator)
        .Doc("The animation player driven; at start it becomes the first one on this object or below it.");
    type.Field("animToPlay", &AnimatorController::animToPlay)
        .Doc(
            "The state played at start (when not empty); afterwards the last state PlayAnimation was asked "
            "for.");
    type.Field("animSpeedMultiplier", &AnimatorController::animSpeedMultiplier)
        .Doc("Mirrored into the player's float parameter \"speedMultiplier\". Default 1.");
    type.Field("onAnimEvent", &AnimatorController::onAnimEvent).Doc("Run by TriggerEvent.");
    type.Field("eventDelay", &AnimatorController::eventDelay)
        .Unit("s")
        .Min(0)
        .Doc("Seconds of game time between TriggerEvent and onDelayedAnimEvent. Default 0.");
    type.Field("onDelayedAnimEvent", &AnimatorController::onDelayedAnimEvent)
        .Doc("Run eventDelay seconds after TriggerEvent, when the object is active.");
    type.Field("animList", &AnimatorController::animList)
        .Doc("Named sets of alternative states for TriggerAnimation. Default empty.");
    type.Field("lockAnimator", &AnimatorController::lockAnimator)
        .Doc("While set, PlayAnimation and TriggerAnimation play nothing. Default false.");
    type.Operation("GetAnimator", &AnimatorController::GetAnimator);
    type.Operation("ChangeAnimator", &AnimatorController::ChangeAnimator);
    type.Operation("PlayAnimation", &AnimatorController::PlayAnimation);
    type.Operation("DelayPlayAnim", &AnimatorController::DelayPlayAnim);
    type.Operation("TriggerAnimation", &AnimatorController::TriggerAnimation);
    type.Operation("SetLock", &AnimatorController::SetLock);
    type.Operation("SetParamTrue", &AnimatorController::SetParamTrue);
    type.Operation("SetParamFalse", &AnimatorController::SetParamFalse);
    type.Operation("ChangeAnimSpeedMultiplier", &AnimatorController::ChangeAnimSpeedMultiplier);
    type.Operation("IncrementAnimSpeedMultiplier", &AnimatorController::IncrementAnimSpeedMultiplier);
    type.Operation("StopAnimation", &AnimatorController::StopAnimation);
    type.Operation("SetAnimEnabled", &AnimatorController::SetAnimEnabled);
    type.Operation("TriggerEvent", &AnimatorController::TriggerEvent);
}

}  // namespace ck
