/*
 * Points a TrackObject at another target with another smoothing delay and, when asked, has it
 * return by itself. Enabling connects to the game-start signal, whose handler takes over the main
 * camera's tracker; a transition then writes straight into that tracker's public fields. There is
 * no timer here: the way back runs on the tracker's own delayed revert, so the reference to the
 * tracker is what carries over between calls.
 */
#include "casualkit/visuals/TrackerTransition.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"
#include "casualkit/visuals/TrackObject.h"

namespace ck {

// m_gameStart holds the connection, so disabling releases it and enabling makes it anew. A game
// that starts while the component is disabled leaves `tracker` as it was.
void TrackerTransition::OnEnable() {
    m_gameStart = LevelManager::OnGameStart.Connect(this, &TrackerTransition::OnGameStart);
}

void TrackerTransition::OnDisable() {
    m_gameStart.Release();
}

void TrackerTransition::OnGameStart() {
    // A designer-set tracker is kept when the main camera has none to offer.
    if (const Camera* camera = Camera::Main()) {
        if (TrackObject* mainTracker = camera->GetComponent<TrackObject>()) {
            tracker = mainTracker;
        }
    }
}

void TrackerTransition::TransitionTracker() {
    // Both references are checked before onTransitionStart runs, so a transition that cannot be
    // carried out triggers no wired action and changes nothing.
    TrackObject* target = tracker.Get();
    if (target == nullptr) {
        Log::Error("TrackerTransition on {0}: no tracker (a TrackObject on the main camera) to hand over",
                   GetObject().Path());
        return;
    }
    SceneObject* newTarget = newTrackTarget.Get();
    if (newTarget == nullptr) {
        Log::Error("TrackerTransition on {0}: newTrackTarget is not set", GetObject().Path());
        return;
    }
    // Destroying is deferred to the end of the frame, so the wired actions cannot take either side
    // away before the hand-over below.
    onTransitionStart.Invoke();
    // Overwriting these two fields loses nothing: the revert reads the tracker's own initTargetObj
    // and initMoveDelay.
    target->trackMoveDelay = newTrackDelay;
    target->targetObj = newTarget;
    if (!targetAnim.empty()) {
        // A target without an animation player is passed over without an error, and the change of
        // target stands.
        if (AnimationPlayer* animator = GameUtilities::GetComponentInTarget<AnimationPlayer>(*newTarget)) {
            animator->Play(targetAnim);
        }
    }
    // With revertTime 4 the start target returns after 2 s and the start smoothing after 4 s, so
    // the first 2 s of the way back still use newTrackDelay.
    if (revertTime > 0) {
        target->DelayedRevertTrackingSettings(revertTime);
    }
}

void TrackerTransition::Describe(TypeBuilder<TrackerTransition>& type) {
    type.Doc("Hands the main camera's tracker to another target for a while, then back.");
    type.Field("newTrackTarget", &TrackerTransition::newTrackTarget)
        .Doc("The object the tracker follows next.");
    type.Field("newTrackDelay", &TrackerTransition::newTrackDelay)
        .Unit("s")
        .Min(0)
        .Doc("The tracker's smoothing (trackMoveDelay) while it follows newTrackTarget, seconds. Default 0.");
    type.Field("revertTime", &TrackerTransition::revertTime)
        .Unit("s")
        .Doc(
            "Seconds until the tracker is back on its start target (after half) and start smoothing (after "
            "all); 0 or less stays on the new target. Default 0.");
    type.Field("targetAnim", &TrackerTransition::targetAnim)
        .Doc(
            "Optional animation state played on the new target's animation player (on it, below or above "
            "it).");
    type.Field("onTransitionStart", &TrackerTransition::onTransitionStart)
        .Doc("Run when a transition starts, before the tracker changes.");
    type.Field("tracker", &TrackerTransition::tracker)
        .Doc("The tracker handed over; the main camera's TrackObject once a game starts.");
    type.Operation("TransitionTracker", &TrackerTransition::TransitionTracker,
                   "Hands the tracker to newTrackTarget.");
    type.RunsList("TransitionTracker", "onTransitionStart");
}

}  // namespace ck
