/*
 * Checks how TrackObject moves the camera: it follows one target, or the midpoint of two, plus an
 * offset, with optional limits, axis switches and smoothing. Tests set the tracker's fields, place
 * the targets, run a number of frames and compare the camera's position with a point worked out by
 * hand. Others cover offset blends, targets that change or are destroyed, and placing the camera
 * at once. Calls that need a target must log an error and change nothing when there is none.
 */
#include "casualkit/engine/core/Time.h"
#include "casualkit/platform/Log.h"
#include "casualkit/visuals/TrackObject.h"
#include "support/TrackingFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

namespace ck {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Where the camera settles without smoothing, by axis switches, limits, offset and a second target.
struct FollowCase {
    const char* name;
    Vec3 cameraStart;
    Vec3 target;
    std::optional<Vec3> secondTarget;
    Vec3 offset;
    std::string_view axes;         // the axes that follow: "xyz", "xz" ...
    std::optional<Vec3> limitMax;  // limits on, with this maxTrackPos and the default minimum
    Vec3 expected;
};

// Far above the followed points in the table, so a case with this maximum shows the default
// minimum at work alone.
constexpr float kBig = 50000;

class TrackObjectTest : public test::TrackingTest {};

class TrackObjectFollow : public test::TrackingTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(TrackObjectFollow, SettlesOnTheFollowedPoint) {
    const FollowCase& c = GetParam();
    cameraObj->GetTransform().SetPosition(c.cameraStart);
    player->GetTransform().SetPosition(c.target);
    if (c.secondTarget) {
        tracker->secondTargetObj = &Place("Rival", *c.secondTarget);
    }
    tracker->offSet = c.offset;
    tracker->trackX = c.axes.find('x') != std::string_view::npos;
    tracker->trackY = c.axes.find('y') != std::string_view::npos;
    tracker->trackZ = c.axes.find('z') != std::string_view::npos;
    tracker->willLimitTrackPosition = c.limitMax.has_value();
    // A case without limits keeps the tracker's own maximum, since value_or falls back to the
    // present value.
    tracker->maxTrackPos = c.limitMax.value_or(tracker->maxTrackPos);
    engine->RunFrames(4);
    ExpectNear(CameraPosition(), c.expected);
    // At rest newPos equals the camera's place, with the clamp applied and the axes that don't
    // follow left at the camera's own values.
    ExpectNear(tracker->newPos, c.expected);
}

const Vec3 kOrigin{0};
const Vec3 kMax{kBig};

// The expected point is target plus offset, then the limits, taken axis by axis. In
// LimitKeepsYAboveGround y is -6 + 2 = -4, which the default minimum raises to 0; with limits off
// the same input stays at -4. In TrackYOffKeepsOwnHeight y stays at the camera's 7, not 4 + 2 = 6.
// In MidpointOfTwoTargets x is (2 + 10) / 2 = 6, y is (0 + 2) / 2 = 1 and z is (4 - 4) / 2 = 0.
INSTANTIATE_TEST_SUITE_P(
    Table, TrackObjectFollow,
    ::testing::Values(
        FollowCase{"AllAxesWithOffset", kOrigin, {3, 4, 5}, {}, {0, 2, -10}, "xyz", {}, {3, 6, -5}},
        FollowCase{"TrackYOffKeepsOwnHeight", {0, 7, 0}, {3, 4, 5}, {}, {0, 2, 0}, "xz", {}, {3, 7, 5}},
        FollowCase{"OnlyZFollows", {1, 2, 3}, {3, 4, 5}, {}, {0, 0, -10}, "z", {}, {1, 2, -5}},
        FollowCase{"LimitKeepsYAboveGround", {0, 5, 0}, {1, -6, 2}, {}, {0, 2, 0}, "xyz", kMax, {1, 0, 2}},
        FollowCase{"UpperLimitClamps", kOrigin, {20, 3, -4}, {}, kOrigin, "xyz", Vec3(10), {10, 3, -4}},
        FollowCase{"LimitOffGoesBelowGround", {0, 5, 0}, {1, -6, 2}, {}, {0, 2, 0}, "xyz", {}, {1, -4, 2}},
        FollowCase{
            "MidpointOfTwoTargets", kOrigin, {2, 0, 4}, Vec3(10, 2, -4), kOrigin, "xyz", {}, {6, 1, 0}}),
    test::CaseName());

TEST(TrackObjectMidpoint, IsHalfwayWhicheverComesFirst) {
    EXPECT_FLOAT_EQ(TrackObject::GetMidpoint(2, 10), 6);
    EXPECT_FLOAT_EQ(TrackObject::GetMidpoint(10, 2), 6);
    EXPECT_FLOAT_EQ(TrackObject::GetMidpoint(-3, -3), -3);
}

TEST_F(TrackObjectTest, SmoothingClosesInOverTheDelay) {
    tracker->trackMoveDelay = 0.5f;
    engine->RunFrames(2);
    player->GetTransform().SetPosition({10, 0, 0});
    float last = 0;
    // At 60 frames a second, 20 frames are about 0.33 s, less than the 0.5 s delay. By then the
    // camera must be past half of the way but not there, and no frame may step back or overshoot.
    for (int frame = 0; frame < 20; ++frame) {
        engine->RunFrames(1);
        const float x = CameraPosition().x;
        EXPECT_GE(x, last) << "frame " << frame;
        EXPECT_LT(x, 10) << "frame " << frame;
        last = x;
    }
    EXPECT_GT(last, 5);
    engine->RunSeconds(3);
    ExpectNear(CameraPosition(), {10, 0, 0}, 1e-3f);
}

TEST_F(TrackObjectTest, ADestroyedTargetReadsAsGone) {
    SceneObject& rival = Place("Rival", {10, 0, 0});
    tracker->secondTargetObj = &rival;
    player->GetTransform().SetPosition({2, 0, 0});
    // The followed x is the midpoint (2 + 10) / 2 = 6, so losing the second target shows as a move
    // back to 2.
    engine->RunFrames(4);
    ExpectNear(CameraPosition(), {6, 0, 0});

    // Without the second target, the first alone is followed.
    engine->Destroy(rival);
    engine->RunFrames(4);
    ExpectNear(CameraPosition(), {2, 0, 0});

    LogCapture log;
    engine->Destroy(*player);
    // With no target left the camera stays where it was, and losing a target during play is not
    // logged as an error.
    engine->RunFrames(4);
    ExpectNear(CameraPosition(), {2, 0, 0});
    EXPECT_FALSE(tracker->targetObj);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TrackObjectTest, ChangeTargetAndDelayTakeEffectOnTheNextTick) {
    engine->RunFrames(2);
    SceneObject& finish = Place("Finish", {0, 0, 40});
    tracker->ChangeTrackedObject(&finish);
    engine->RunFrames(3);
    ExpectNear(CameraPosition(), {0, 0, 40});
    tracker->ChangeTarget(player);
    tracker->ChangeTrackDelay(2);
    // Three frames are 0.05 s of a 2 s delay, so the camera has hardly left z 40; without the new
    // delay it would already be back at the player.
    engine->RunFrames(3);
    EXPECT_GT(CameraPosition().z, 30);
    EXPECT_FLOAT_EQ(tracker->trackMoveDelay, 2);
}

TEST_F(TrackObjectTest, ChangeOffsetZBlendsInTheDefaultTime) {
    tracker->offSet = {1, 5, -10};
    engine->RunFrames(1);
    // Setting z this way also takes x and y to 0: {1, 5, -10} blends to {0, 0, -8}, and half way
    // is {0.5, 2.5, -9}.
    tracker->ChangeOffsetZ(-8);
    // The first step runs at once, then one a frame: twelve steps are half of 0.4 s at 60 frames.
    engine->RunFrames(11);
    ExpectNear(tracker->offSet, {0.5f, 2.5f, -9});
    engine->RunFrames(12);
    ExpectNear(tracker->offSet, {0, 0, -8});
    // Time past the end must not carry the offset beyond its goal.
    engine->RunSeconds(0.5);
    ExpectNear(tracker->offSet, {0, 0, -8});
}

// A blend without a duration has nothing to divide by: the offset is taken at once, even while game
// time stands still.
struct JumpCase {
    const char* name;
    float duration;
    float timeScale;
};

class TrackObjectOffsetJump : public test::TrackingTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(TrackObjectOffsetJump, TakesTheNewOffsetAtOnce) {
    const JumpCase& c = GetParam();
    tracker->offSet = {1, 5, -10};
    engine->RunFrames(1);
    Time::SetTimeScale(c.timeScale);
    engine->RunFrames(1);  // a paused frame lasts 0 s: the blend's first step would divide 0 by 0
    tracker->ApplyOffset({0, 3, -6}, c.duration);
    EXPECT_EQ(tracker->offSet, Vec3(0, 3, -6));
    engine->RunFrames(3);
    EXPECT_EQ(tracker->offSet, Vec3(0, 3, -6));
    // The time scale is set on Time itself, not on this test's engine, so it is put back to 1
    // before the test ends.
    Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Table, TrackObjectOffsetJump,
                         ::testing::Values(JumpCase{"ZeroDuration", 0, 1},
                                           JumpCase{"ZeroDurationPaused", 0, 0},
                                           JumpCase{"NegativeDuration", -1, 1}),
                         test::CaseName());

TEST_F(TrackObjectTest, ZeroDefaultTweenTimeJumpsToo) {
    tracker->minDefaultTweenTime = 0;
    engine->RunFrames(1);
    // Without a duration argument the blend takes minDefaultTweenTime, so a 0 there must jump just
    // as an explicit 0 does.
    tracker->ApplyOffset(Vec3(2, 2, 2));
    EXPECT_EQ(tracker->offSet, Vec3(2, 2, 2));
}

TEST_F(TrackObjectTest, ANewBlendReplacesTheRunningOne) {
    engine->RunFrames(1);
    tracker->ApplyOffset({10, 0, 0}, 1);
    engine->RunSeconds(0.2);
    tracker->ApplyOffset({0, 0, 0}, 0.1f);
    // Long enough for both blends to have ended. Had the first one gone on, it would have pulled x
    // to 10 after the second reached 0.
    engine->RunSeconds(1.2);
    EXPECT_EQ(tracker->offSet, Vec3(0));
}

TEST_F(TrackObjectTest, SetNewOffsetThenForceAdjustPlacesAtOnceOnEveryAxis) {
    cameraObj->GetTransform().SetPosition({0, 10, -10});
    player->GetTransform().SetPosition({2, 0, 3});
    tracker->trackMoveDelay = 1;
    tracker->trackY = false;
    tracker->willLimitTrackPosition = true;
    tracker->maxTrackPos = Vec3(1);
    // The offset becomes camera minus target: 0 - 2 = -2, 10 - 0 = 10 and -10 - 3 = -13. It is
    // measured on y too, although trackY is off.
    tracker->SetNewOffset();
    ExpectNear(tracker->offSet, {-2, 10, -13});

    engine->RunFrames(2);  // a slow move towards the clamped point is under way
    player->GetTransform().SetPosition({5, -2, 0});
    // Target plus offset is {5 - 2, -2 + 10, 0 - 13} = {3, 8, -13}. The forced move ignores the
    // maximum of 1, the switched-off y axis and the 1 s delay.
    tracker->ForceAdjustPosition();
    ExpectNear(CameraPosition(), {3, 8, -13});
    // With limits off and y following again, the followed point equals the forced place, so a
    // shift in the next frame could come only from the old move.
    tracker->willLimitTrackPosition = false;
    tracker->trackY = true;
    engine->RunFrames(1);
    // The old move does not pull the camera back; the new one starts from the forced place.
    ExpectNear(CameraPosition(), {3, 8, -13}, 1e-3f);
}

// Designer errors: each logs the object's path and changes nothing.
struct ErrorCase {
    const char* name;
    std::function<void(TrackObject&)> call;
    const char* message;
};

class TrackObjectError : public test::TrackingTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TrackObjectError, LogsAndLeavesTheCameraAlone) {
    const ErrorCase& c = GetParam();
    // Cleared before the frames below, because the missing target is reported when the tracker
    // starts.
    tracker->targetObj = nullptr;
    cameraObj->GetTransform().SetPosition({1, 2, 3});
    // A non-zero offset makes a wrong move visible, and SetNewOffset would overwrite it if it ran
    // without a target.
    tracker->offSet = {0, 4, 0};
    LogCapture log;
    engine->RunFrames(2);
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "TrackObject on Main Camera: targetObj is not set; nothing is followed until a target is "
                "given"));
    // NoTargetAtStart passes nullptr, which makes an empty std::function that tests false; calling
    // it would throw.
    if (c.call) {
        c.call(*tracker);
        EXPECT_TRUE(log.Has(LogLevel::Error, c.message));
    }
    engine->RunFrames(2);
    EXPECT_EQ(CameraPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(tracker->offSet, Vec3(0, 4, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrackObjectError,
    ::testing::Values(ErrorCase{"NoTargetAtStart", nullptr, ""},
                      ErrorCase{"SetNewOffset", [](TrackObject& tracked) { tracked.SetNewOffset(); },
                                "TrackObject on Main Camera: SetNewOffset needs a targetObj"},
                      ErrorCase{"ForceAdjustPosition",
                                [](TrackObject& tracked) { tracked.ForceAdjustPosition(); },
                                "TrackObject on Main Camera: ForceAdjustPosition needs a targetObj"}),
    test::CaseName());

}  // namespace
}  // namespace ck
