#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class SceneObject;
class TrackObject;

/// Hands the main camera's tracker to another target for a while (a cut to the finish line) and,
/// with a revert time, back to the tracker's start-time target and smoothing afterwards. The tracker
/// is the TrackObject on the main camera, taken when a game starts.
class TrackerTransition : public Component {
public:
    // Designer fields: documented in Describe (TrackerTransition.cpp).
    Ref<SceneObject> newTrackTarget;
    float newTrackDelay = 0;
    float revertTime = 0;
    std::string targetAnim;
    ActionList<> onTransitionStart;
    Ref<TrackObject> tracker;

    /// Runs onTransitionStart, then gives the tracker newTrackTarget and newTrackDelay, plays
    /// targetAnim on the new target's animation player and starts the tracker's revert when
    /// revertTime is positive. Nothing (with an error) without a tracker or a new target.
    void TransitionTracker();

    static void Describe(TypeBuilder<TrackerTransition>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStart();

    ScopedConnection m_gameStart;  // while enabled
};

}  // namespace ck
