/*
 * Checks how movers choose, limit and change their speed, and when that speed turns into motion.
 * The ObjectMoveBase tests cover the speed operations and the forced slide, while the
 * ObjectMovement tests add the game's start and end, triggered increments, facing and the mover's
 * own gate. Settings are made in the setup callback, and changes made afterwards act on the
 * current speed, which is separate from the configured moveSpeed. Motion needs both an active
 * mover and an open gate, so tests about travel start a game or let the mover start itself.
 */
#include "behaviours/MoverFixture.h"
#include "casualkit/behaviours/ObjectMovement.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/platform/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace ck {
namespace {

using test::CaseName;

class ObjectMovementTest : public test::MoverTest {};

// Compares one component at a time so that a failure names the axis. The tolerance absorbs the
// rounding of summed ticks and computed directions; speeds that are merely assigned are compared
// exactly elsewhere.
void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Increments and their bounds: none while the maximum is zero, per component otherwise, the maximum
// winning where the bounds cross.
struct IncrementCase {
    const char* name;
    Vec3 start;
    Vec3 delta;
    Vec3 minimum;
    Vec3 maximum;
    Vec3 expected;
};

class MoveBaseIncrement : public test::MoverTest, public ::testing::WithParamInterface<IncrementCase> {};

TEST_P(MoveBaseIncrement, StaysWithinTheBounds) {
    const IncrementCase& c = GetParam();
    ObjectMoveBase& mover = AddMover<ObjectMoveBase>([&c](ObjectMoveBase& m) {
        m.moveSpeed = c.start;
        m.minMoveSpeed = c.minimum;
        m.maxMoveSpeed = c.maximum;
    });
    // The minimum is applied first and the maximum last. Going above, 4 + 3 = 7 is cut to 5; going
    // below, 1 - 3 = -2 is raised to 0. With a minimum of 8 and a maximum of 2, a sum of 1 is
    // raised to 8 and then cut to 2, and a sum of 9 also ends at 2.
    mover.IncrementMoveSpeed(c.delta);
    ExpectVec(mover.CurrMoveSpeed(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MoveBaseIncrement,
    ::testing::Values(
        IncrementCase{
            "NoBoundsWhileMaxIsZero", {1, 2, 3}, {100, -100, 5}, {0, 0, 0}, {0, 0, 0}, {101, -98, 8}},
        IncrementCase{"InsideTheBounds", {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {5, 5, 5}, {2, 2, 2}},
        IncrementCase{"AboveTheMaximum", {4, 1, 1}, {3, 0, 0}, {0, 0, 0}, {5, 5, 5}, {5, 1, 1}},
        IncrementCase{"BelowTheMinimum", {1, 1, 1}, {0, -3, 0}, {0, 0, 0}, {5, 5, 5}, {1, 0, 1}},
        IncrementCase{
            "CrossedBoundsGiveTheMaximumFromBelow", {0, 0, 0}, {1, 0, 0}, {8, 0, 0}, {2, 9, 9}, {2, 0, 0}},
        IncrementCase{
            "CrossedBoundsGiveTheMaximumFromAbove", {0, 0, 0}, {9, 0, 0}, {8, 0, 0}, {2, 9, 9}, {2, 0, 0}}),
    CaseName());

TEST_F(ObjectMovementTest, SpeedResetsFollowTheAlternativeSwitch) {
    ObjectMoveBase& mover = AddMover<ObjectMoveBase>([](ObjectMoveBase& m) {
        m.moveSpeed = {1, 0, 0};
        m.altSpeed = {7, 0, 0};
    });
    EXPECT_EQ(mover.CurrMoveSpeed(), Vec3(1, 0, 0));  // the normal speed from creation on
    struct Step {
        const char* what;
        std::function<void()> act;
        Vec3 speed;
    };
    // The steps build on each other. UseAltSpeed applies the alternative speed once without
    // turning the switch on, so the next reset returns to 1. SetUseAltSpeed(true) does turn it on,
    // and it outlasts AdjustMoveSpeed: the reset after that gives 7. The last step adds to the
    // current speed, (1, 0, 0) + (1, 1, 1) = (2, 1, 1).
    const Step steps[] = {
        {"UseAltSpeed", [&] { mover.UseAltSpeed(); }, {7, 0, 0}},
        {"ResetMoveSpeed", [&] { mover.ResetMoveSpeed(); }, {1, 0, 0}},
        {"SetUseAltSpeed(true)", [&] { mover.SetUseAltSpeed(true); }, {7, 0, 0}},
        {"AdjustMoveSpeed", [&] { mover.AdjustMoveSpeed("3 4 5"); }, {3, 4, 5}},
        {"ResetMoveSpeed after alt", [&] { mover.ResetMoveSpeed(); }, {7, 0, 0}},
        {"SetUseAltSpeed(false)", [&] { mover.SetUseAltSpeed(false); }, {1, 0, 0}},
        {"IncrementMoveSpeed text", [&] { mover.IncrementMoveSpeed("1 1 1"); }, {2, 1, 1}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(mover.CurrMoveSpeed(), step.speed) << step.what;
    }
}

TEST_F(ObjectMovementTest, AnUnreadableNumberInASpeedTextCountsAsZero) {
    LogCapture log;
    ObjectMoveBase& mover = AddMover<ObjectMoveBase>();
    // The bad part is replaced on its own and the numbers around it keep their places, so the y
    // speed becomes 0 while x and z are still read.
    mover.AdjustMoveSpeed("2 fast 4");
    EXPECT_EQ(mover.CurrMoveSpeed(), Vec3(2, 0, 4));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot parse fast to float! Returning 0"));
}

// A straight mover through the life of a game: still on the menu, moving during the game, and after
// the game's end still or not as its switches say.
struct LifeCase {
    const char* name;
    bool ignoreEndLock;
    bool disableMoveOnEnd;
    bool movesAfterEnd;
};

class MovementLife : public test::MoverTest, public ::testing::WithParamInterface<LifeCase> {};

// One mover goes through three phases in order: before the game, during it and after its end. Only
// the last phase depends on the case's switches.
TEST_P(MovementLife, MovesOnlyWhileItsGameRuns) {
    const LifeCase& c = GetParam();
    ObjectMovement& mover = AddMover<ObjectMovement>([&c](ObjectMovement& m) {
        m.moveSpeed = {0, 0, 2};
        m.ignoreEndLock = c.ignoreEndLock;
        m.disableMoveOnEnd = c.disableMoveOnEnd;
    });
    Transform& transform = mover.GetTransform();
    engine->RunSeconds(0.5);
    EXPECT_EQ(transform.Position(), Vec3(0));

    StartGame();
    const double started = PhysicsTime();
    engine->RunSeconds(1);
    // The expected distance uses the physics time that really passed, about 2 units for one second
    // at a speed of 2.
    const float moved = static_cast<float>(2 * (PhysicsTime() - started));
    ExpectVec(transform.Position(), {0, 0, moved});
    EXPECT_EQ(mover.currPos, transform.Position());

    EndGame();
    const Vec3 atEnd = transform.Position();
    engine->RunSeconds(0.5);
    // Either switch is enough to keep the mover going: ignoring the end lock wins even when
    // disableMoveOnEnd is set. The positions are compared for inequality, so the check asks
    // whether it moved and not how far.
    EXPECT_EQ(transform.Position() != atEnd, c.movesAfterEnd);
}

INSTANTIATE_TEST_SUITE_P(Table, MovementLife,
                         ::testing::Values(LifeCase{"StopsWithTheGame", false, true, false},
                                           LifeCase{"IgnoresTheEndLock", true, true, true},
                                           LifeCase{"KeepsMovingWhenNotDisabledOnEnd", false, false, true}),
                         CaseName());

TEST_F(ObjectMovementTest, AMoverMadeDuringAGameMovesAtOnce) {
    StartGame();
    // These frames let the start of the game pass before the mover exists, so it has to pick up
    // the running game by itself instead of hearing it start.
    engine->RunFrames(2);
    ObjectMovement& late = AddMover<ObjectMovement>([](ObjectMovement& m) { m.moveSpeed = {1, 0, 0}; });
    engine->RunSeconds(0.2);
    EXPECT_GT(late.GetTransform().Position().x, 0);
}

TEST_F(ObjectMovementTest, AMoverThatStartsOnItsOwnWaitsItsDelayWithoutAGame) {
    ObjectMovement& mover = AddMover<ObjectMovement>([](ObjectMovement& m) {
        m.moveSpeed = {1, 0, 0};
        m.canActiveOnSceneStart = true;
        m.activeStartDelay = 0.5f;
    });
    // The two runs end at about 0.4 and 0.7 seconds, on either side of the delay of 0.5.
    // IsGameActive turns true although no game was started, so it reports the mover's own state.
    engine->RunSeconds(0.4);
    EXPECT_FALSE(mover.IsGameActive());
    EXPECT_EQ(mover.GetTransform().Position().x, 0);
    engine->RunSeconds(0.3);
    EXPECT_TRUE(mover.IsGameActive());
    EXPECT_GT(mover.GetTransform().Position().x, 0);
}

// The level trigger adds speedIncrement times (level index - 1) at the start of a game.
struct LevelCase {
    const char* name;
    int levelIndex;
    float speed;
};

class MovementLevelIncrement : public test::MoverTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MovementLevelIncrement, ScalesWithTheLevel) {
    const LevelCase& c = GetParam();
    // The level has to be set before StartGame, which is when the increment is worked out. Index 0
    // gives 10 + 2 * (0 - 1) = 8, index 1 leaves 10 as it is, and index 4 gives 10 + 2 * 3 = 16.
    levels->currLevel = c.levelIndex;
    ObjectMovement& mover = AddMover<ObjectMovement>([](ObjectMovement& m) {
        m.moveSpeed = {0, 0, 10};
        m.speedIncrement = {0, 0, 2};
        m.incrementTrigger = SpeedIncrementTriggerType::Level;
    });
    StartGame();
    EXPECT_FLOAT_EQ(mover.CurrMoveSpeed().z, c.speed);
}

INSTANTIATE_TEST_SUITE_P(Table, MovementLevelIncrement,
                         ::testing::Values(LevelCase{"FirstLevelIsOneIncrementSlower", 0, 8},
                                           LevelCase{"SecondLevelAddsNothing", 1, 10},
                                           LevelCase{"FifthLevelAddsThree", 4, 16}),
                         CaseName());

TEST_F(ObjectMovementTest, ATimeTriggerAddsOnceAfterEachGameStart) {
    ObjectMovement& mover = AddMover<ObjectMovement>([](ObjectMovement& m) {
        m.moveSpeed = {1, 0, 0};
        m.speedIncrement = {1, 0, 0};
        m.incrementTrigger = SpeedIncrementTriggerType::Time;
        m.incrementTriggerVal = 0.5f;
        m.changeDirectionOnSpeedChange = false;
    });
    StartGame();
    engine->RunSeconds(0.4);
    EXPECT_FLOAT_EQ(mover.CurrMoveSpeed().x, 1);
    // This run is several times the trigger's half second, so a trigger that repeated would push
    // the speed beyond 2.
    engine->RunSeconds(2);
    EXPECT_FLOAT_EQ(mover.CurrMoveSpeed().x, 2);
    // A new start arms the trigger again but does not reset the speed: the second increment is
    // added to the 2 already reached and gives 3.
    StartGame();
    engine->RunSeconds(2);
    EXPECT_FLOAT_EQ(mover.CurrMoveSpeed().x, 3);
}

// Both movers get the same speed, one as a vector and one as text. The first turns from +Z to face
// +X; the second has the switch off and keeps its facing while still taking the speed.
TEST_F(ObjectMovementTest, SettingTheSpeedTurnsTheMoverToFaceAlongIt) {
    ObjectMovement& turning = AddMover<ObjectMovement>();
    ObjectMovement& fixed =
        AddMover<ObjectMovement>([](ObjectMovement& m) { m.changeDirectionOnSpeedChange = false; });
    turning.AdjustMoveSpeed(Vec3(3, 0, 0));
    fixed.AdjustMoveSpeed("3 0 0");
    ExpectVec(turning.GetTransform().Forward(), {1, 0, 0});
    ExpectVec(fixed.GetTransform().Forward(), {0, 0, 1});
    EXPECT_EQ(fixed.CurrMoveSpeed(), Vec3(3, 0, 0));
}

TEST_F(ObjectMovementTest, RandomXPicksOneOfItsTwoNumbers) {
    // A fixed seed makes the draws the same on every run. Forty of them leave next to no chance
    // that one of two equally likely numbers is missed.
    Random::Seed(7);
    ObjectMovement& mover = AddMover<ObjectMovement>();
    std::set<float> seen;
    for (int i = 0; i < 40; ++i) {
        mover.RandomX("-2 5");
        seen.insert(mover.CurrMoveSpeed().x);
    }
    // Comparing whole sets catches both a number that was never picked and a value that is neither
    // of the two, such as one between them.
    EXPECT_EQ(seen, (std::set<float>{-2, 5}));
}

TEST_F(ObjectMovementTest, RandomXWithoutTwoNumbersIsAnErrorAndKeepsTheSpeed) {
    ObjectMovement& mover = AddMover<ObjectMovement>(
        [](ObjectMovement& m) {
            m.moveSpeed = {4, 0, 0};
        },
        Vec3(0), "Car");
    // Too few and too many numbers are both refused. The x speed stays at 4, so nothing from the
    // text is used, not even its readable first number.
    for (const char* text : {"7", "1 2 3", ""}) {
        LogCapture log;
        mover.RandomX(text);
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("ObjectMovement: RandomX on Car needs two numbers "
                                                         "separated by a space, got \"") +
                                                 text + "\""))
            << text;
        EXPECT_EQ(mover.CurrMoveSpeed().x, 4) << text;
    }
}

TEST_F(ObjectMovementTest, ItsOwnGateStopsItAndDelayedStopClosesItLater) {
    ObjectMovement& mover = AddMover<ObjectMovement>([](ObjectMovement& m) { m.moveSpeed = {1, 0, 0}; });
    StartGame();
    mover.SetCanMove(false);
    engine->RunSeconds(0.3);
    EXPECT_EQ(mover.GetTransform().Position().x, 0);
    mover.SetCanMove(true);
    // The gate stays open for half a second more, which at 1 unit a second carries the mover about
    // 0.5 units. The lower bound of 0.4 allows for tick and frame boundaries.
    mover.DelayedStop(0.5f);
    engine->RunSeconds(0.6);
    const float stoppedAt = mover.GetTransform().Position().x;
    EXPECT_GT(stoppedAt, 0.4f);
    engine->RunSeconds(0.5);
    // Exact equality is right here, since a closed gate adds no movement at all.
    EXPECT_EQ(mover.GetTransform().Position().x, stoppedAt);
}

TEST_F(ObjectMovementTest, AStunLeavesTheMoverStillUntilItsSpeedIsSetAgain) {
    ObjectMovement& mover = AddMover<ObjectMovement>([](ObjectMovement& m) { m.moveSpeed = {1, 0, 0}; });
    StartGame();
    mover.TempDisableMovement(2);
    EXPECT_EQ(mover.CurrMoveSpeed(), Vec3(0));
    EXPECT_FALSE(mover.CanMove());
    const Vec3 at = mover.GetTransform().Position();
    engine->RunSeconds(2.1);
    // The stun closes the gate and also sets the speed to zero, but its end undoes only the first.
    // The mover may move again yet stays where it is until ResetMoveSpeed gives it back its
    // configured speed.
    EXPECT_TRUE(mover.CanMove());
    engine->RunSeconds(0.5);
    EXPECT_EQ(mover.GetTransform().Position(), at);
    mover.ResetMoveSpeed();
    engine->RunSeconds(0.5);
    EXPECT_GT(mover.GetTransform().Position().x, at.x);
}

TEST_F(ObjectMovementTest, ForcePositionSlidesTheWorldXInATenthOfASecond) {
    ObjectMoveBase& mover = AddMover<ObjectMoveBase>({}, {1, 2, 3});
    // The number is the world x to reach, not a distance: an offset of -4 from x = 1 would end at
    // -3. The y and z of the starting place must be left alone, and no game is needed for the
    // slide.
    mover.ForcePosition(-4);
    engine->RunSeconds(0.2);
    ExpectVec(mover.GetTransform().Position(), {-4, 2, 3});
}

}  // namespace
}  // namespace ck
