/*
 * Checks a timed hand-over of the camera's tracker to another target and back. At game start the
 * transition takes the main camera's tracker; TransitionTracker then runs the wired actions,
 * switches target and delay, and plays an animation on the new target. With a revert time the old
 * target returns after the first half and the old delay after the second. If the tracker or the
 * new target is missing, an error is logged and the tracker keeps its target and delay.
 */
#include "casualkit/engine/animation/AnimationDescription.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/platform/Log.h"
#include "casualkit/visuals/TrackerTransition.h"
#include "support/TrackingFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace ck {
namespace {

// A cut to the finish line: the camera follows the player with a light smoothing; "Finish Cut"
// hands it to the finish flag, whose model waves, for a while.
class TrackerTransitionTest : public test::TrackingTest {
protected:
    TrackerTransitionTest() {
        tracker->trackMoveDelay = 0.1f;
        finish = &Place("Finish", {0, 0, 40});
        SceneObject& model = Place("Model", {0, 0, 40});
        // The AnimationPlayer sits on a child of the finish object, so the transition has to look
        // below its new target to play "wave".
        model.GetTransform().SetParent(&finish->GetTransform());
        auto description = std::make_shared<AnimationDescription>("Flag");
        for (const char* name : {"idle", "wave"}) {
            AnimationStateInfo state;
            state.name = name;
            state.length = 1;
            description->AddState(state);
        }
        description->SetDefaultState("idle");
        flag = &model.AddComponent<AnimationPlayer>();
        flag->description = description;

        SceneObject& cut = engine->CreateObject("Finish Cut");
        transition = &cut.AddComponent<TrackerTransition>();
        transition->newTrackTarget = finish;
        transition->newTrackDelay = 0.8f;
        transition->targetAnim = "wave";
        transition->onTransitionStart.AddListener([this] {
            ++starts;
            // Keeps the delay as it is while the event runs, which tells whether the wired actions
            // come before or after the hand-over.
            delayAtStart = tracker->trackMoveDelay;
        });
        engine->RunFrames(1);
    }

    SceneObject* finish = nullptr;
    AnimationPlayer* flag = nullptr;
    TrackerTransition* transition = nullptr;
    int starts = 0;
    // -1 is not a delay used here, so it shows that the event has not run.
    float delayAtStart = -1;
};

TEST_F(TrackerTransitionTest, HandsTheCameraOverAndRevertsInTwoHalves) {
    transition->revertTime = 4;
    // Game start gives the transition its tracker, so it has to come before TransitionTracker.
    levels->GameDoStart();
    EXPECT_EQ(transition->tracker.Get(), tracker);

    transition->TransitionTracker();
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(delayAtStart, 0.1f);  // the wired actions run before the hand-over
    EXPECT_EQ(tracker->targetObj.Get(), finish);
    EXPECT_FLOAT_EQ(tracker->trackMoveDelay, 0.8f);
    EXPECT_EQ(flag->CurrentState(), "wave");

    // The 4 s revert splits at 2 s. At 1.9 s the finish is still followed; at 2.1 s the player is
    // back but the delay is still 0.8, which smooths the way back; at 4 s the delay is 0.1 again.
    engine->RunSeconds(1.9);
    EXPECT_EQ(tracker->targetObj.Get(), finish);
    engine->RunSeconds(0.2);
    EXPECT_EQ(tracker->targetObj.Get(), player);
    EXPECT_FLOAT_EQ(tracker->trackMoveDelay, 0.8f);
    engine->RunSeconds(1.9);
    EXPECT_FLOAT_EQ(tracker->trackMoveDelay, 0.1f);
    EXPECT_EQ(tracker->initTargetObj.Get(), player);
}

TEST_F(TrackerTransitionTest, WithoutRevertTimeTheNewTargetStays) {
    levels->GameDoStart();
    transition->TransitionTracker();
    // The transition's own revertTime is left as it is here, and with it nothing is undone even
    // after 10 s.
    engine->RunSeconds(10);
    EXPECT_EQ(tracker->targetObj.Get(), finish);
    EXPECT_NEAR(CameraPosition().z, 40, 1e-3f);
}

TEST_F(TrackerTransitionTest, ASecondTransitionRestartsTheRevertClock) {
    transition->revertTime = 4;
    levels->GameDoStart();
    transition->TransitionTracker();
    engine->RunSeconds(1.5);
    transition->TransitionTracker();
    engine->RunSeconds(1);  // the first revert would have been back on the player by now
    EXPECT_EQ(tracker->targetObj.Get(), finish);
    // The second call at 1.5 s moves the switch back to 1.5 + 2 = 3.5 s, and this step ends at 3.6
    // s. The camera must return to the player although the finish was already the target when the
    // second call came.
    engine->RunSeconds(1.1);
    EXPECT_EQ(tracker->targetObj.Get(), player);
}

TEST_F(TrackerTransitionTest, ANewTargetWithoutAnimationPlayerIsStillFollowed) {
    SceneObject& bare = Place("Bare", {5, 0, 0});
    transition->newTrackTarget = &bare;
    levels->GameDoStart();
    LogCapture log;
    transition->TransitionTracker();
    // A missing animation gives a warning, not an error, and does not stop the hand-over.
    EXPECT_TRUE(log.Has(LogLevel::Warning, "No T found in Bare"));
    EXPECT_EQ(tracker->targetObj.Get(), &bare);
}

TEST_F(TrackerTransitionTest, ADisabledTransitionTakesNoTrackerAtGameStart) {
    // Switched off before the game start, since that is when the tracker would be taken.
    transition->SetEnabled(false);
    levels->GameDoStart();
    EXPECT_FALSE(transition->tracker);
}

// Designer errors: an error naming the transition's object, no wired actions, the tracker untouched.
struct MissingCase {
    const char* name;
    bool startGame;      // the game start hands over the main camera's tracker
    bool clearTarget;    // no newTrackTarget
    bool destroyTarget;  // a newTrackTarget destroyed before the cut
    const char* message;
};

class TrackerTransitionMissing : public TrackerTransitionTest,
                                 public ::testing::WithParamInterface<MissingCase> {};

TEST_P(TrackerTransitionMissing, LogsAndChangesNothing) {
    const MissingCase& c = GetParam();
    if (c.startGame) {
        levels->GameDoStart();
    }
    if (c.clearTarget) {
        transition->newTrackTarget = nullptr;
    }
    if (c.destroyTarget) {
        engine->Destroy(*finish);
        // A frame passes after the destruction; the target then reads as not set and gives the
        // same message as a cleared one.
        engine->RunFrames(1);
    }
    LogCapture log;
    transition->TransitionTracker();
    EXPECT_TRUE(log.Has(LogLevel::Error, c.message));
    // The checks come before the wired actions, so a cut that can't happen doesn't set them off
    // either.
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(tracker->targetObj.Get(), player);
    EXPECT_FLOAT_EQ(tracker->trackMoveDelay, 0.1f);
}

// Each row takes away one thing: the first has a target but no tracker, the other two have a
// tracker but no usable target.
INSTANTIATE_TEST_SUITE_P(
    Table, TrackerTransitionMissing,
    ::testing::Values(
        MissingCase{"NoTrackerBeforeGameStart", false, false, false,
                    "TrackerTransition on Finish Cut: no tracker (a TrackObject on the main camera) "
                    "to hand over"},
        MissingCase{"NoNewTarget", true, true, false,
                    "TrackerTransition on Finish Cut: newTrackTarget is not set"},
        MissingCase{"NewTargetDestroyed", true, false, true,
                    "TrackerTransition on Finish Cut: newTrackTarget is not set"}),
    test::CaseName());

}  // namespace
}  // namespace ck
