/*
 * Checks how an ObjectWaypointMovement follows its list of points, both by itself once the game
 * has started and through direct calls that step the index or edit the list. The walking cases add
 * a walker, start the game, run a counted number of physics ticks and compare currIndex, the
 * position and the end event. The stepping cases run without a game start and let the engine play
 * out the slide to the chosen point. Cases with missing waypoints also read the captured log,
 * where an error must not repeat from tick to tick.
 */
#include "behaviours/MoverFixture.h"
#include "casualkit/behaviours/ObjectWaypointMovement.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/platform/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace ck {
namespace {

using test::CaseName;

constexpr float kStep = 0.02f;  // one physics tick a frame

class WaypointTest : public test::MoverTest {
protected:
    ObjectWaypointMovement& AddWalker(const std::function<void(ObjectWaypointMovement&)>& setUp) {
        return AddMover<ObjectWaypointMovement>([&](ObjectWaypointMovement& m) {
            // Set before setUp runs, so a case can replace it. The x component acts as the speed
            // towards the waypoint and not as a direction: the same value carries a walker along Z
            // in the cases below.
            m.moveSpeed = {5, 0, 0};
            setUp(m);
        });
    }
    // Counts ticks instead of seconds, so distances are exact products: at speed 5, ten calls of
    // 0.02 s cover 1 unit.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            engine->Frame(kStep);
        }
    }
};

// A route walked tick by tick: the index changes it goes through, where the object was at each
// change, and how often the end event ran.
struct RouteCase {
    const char* name;
    bool willLoop;
    int ticks;
    std::vector<int> indexChanges;  // currIndex after each change, in order
    // True expects the event in the first tick that reaches the end and in all ticks after it;
    // false expects none.
    bool ends;
};

class WaypointRoute : public WaypointTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(WaypointRoute, ReachesEachPointInTurn) {
    const RouteCase& c = GetParam();
    // Two legs of 10 units, then the diagonal back of about 14.1 units, or some 140 ticks. The
    // looping row's 520 ticks are enough for five index changes and stop before a sixth.
    const std::vector<Vec3> points{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    int ends = 0;
    int firstEndTick = -1;
    int tick = 0;
    ObjectWaypointMovement& walker = AddWalker([&](ObjectWaypointMovement& m) {
        m.vectorWaypoints = points;
        m.willLoop = c.willLoop;
        // Reads tick by reference, so the value stored is the loop index of the tick under way
        // when the event first came.
        m.onEndReached.AddListener([&] {
            if (ends++ == 0) {
                firstEndTick = tick;
            }
        });
    });
    StartGame();
    std::vector<int> changes;
    // The walker starts on point 0, which counts as reached straight away; this is why the
    // expected changes begin with 1.
    int last = walker.currIndex;
    for (; tick < c.ticks; ++tick) {
        Ticks(1);
        // The index is sampled after a whole tick, so a value that is set and replaced within one
        // tick is not recorded.
        if (walker.currIndex != last) {
            // The switch happens within the sensitivity of the point just reached.
            const Vec3& reached = points[static_cast<std::size_t>(last)];
            EXPECT_LE(glm::distance(walker.GetTransform().Position(), reached), 0.3f + 1e-5f)
                << "leaving index " << last;
            changes.push_back(walker.currIndex);
            last = walker.currIndex;
        }
    }
    EXPECT_EQ(changes, c.indexChanges);
    if (c.ends) {
        // Once reached, the last point raises the event on every later tick.
        ASSERT_GE(firstEndTick, 0);
        // Counts the first end tick itself: if it were tick 200 of 250, ticks 200 to 249 would
        // give 50 events. The assertion above stops the case when no event came, since -1 would
        // make this count meaningless.
        EXPECT_EQ(ends, c.ticks - firstEndTick);
    } else {
        EXPECT_EQ(ends, 0);
    }
}

// At 5 units/s a tick is 0.1 units: 10 units take about 100 ticks. Without looping the index sits
// past the end for one tick, is brought back to the last point and the end event repeats each tick.
INSTANTIATE_TEST_SUITE_P(
    Table, WaypointRoute,
    ::testing::Values(RouteCase{"LoopsBackToTheFirstPoint", true, 520, {1, 2, 0, 1, 2}, false},
                      RouteCase{"EndsAndRepeatsTheEventEveryTick", false, 250, {1, 2, 3}, true}),
    CaseName());

TEST_F(WaypointTest, FollowsAMovingObjectReReadEveryTick) {
    SceneObject& target = engine->CreateObject("Target");
    target.GetTransform().SetPosition({4, 0, 0});
    ObjectWaypointMovement& walker = AddWalker([&](ObjectWaypointMovement& m) {
        // Selects transformWaypoints as the route in place of vectorWaypoints.
        m.waypointType = WaypointType::TransformWaypoint;
        m.transformWaypoints = {target.GetTransform()};
        m.wayPointChangeSensitivity = 0.05f;
    });
    StartGame();
    Ticks(10);
    EXPECT_NEAR(walker.GetTransform().Position().x, 1, 1e-4f);
    // Moved while the walker is under way at x = 1. Had the old position been kept, the next ten
    // ticks would carry the walker on to x = 2; instead x stays and z grows by 1.
    target.GetTransform().SetPosition({1, 0, 4});
    Ticks(10);
    // Now heading from (1, 0, 0) straight at (1, 0, 4).
    EXPECT_NEAR(walker.GetTransform().Position().x, 1, 1e-4f);
    EXPECT_NEAR(walker.GetTransform().Position().z, 1, 1e-4f);
}

TEST_F(WaypointTest, ADestroyedWaypointObjectHoldsTheMoverStillWithOneError) {
    LogCapture log;
    SceneObject& target = engine->CreateObject("Target");
    target.GetTransform().SetPosition({4, 0, 0});
    ObjectWaypointMovement& walker = AddWalker([&](ObjectWaypointMovement& m) {
        m.waypointType = WaypointType::TransformWaypoint;
        m.transformWaypoints = {target.GetTransform()};
    });
    StartGame();
    Ticks(5);
    engine->Destroy(target);
    Ticks(1);  // gone at the end of this frame
    // Taken after the frame in which the target goes, because the walker may still move during
    // that frame.
    const Vec3 before = walker.GetTransform().Position();
    Ticks(20);
    EXPECT_EQ(walker.GetTransform().Position(), before);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "ObjectWaypointMovement: Mover heads for a waypoint object that no longer exists"));
    // Twenty ticks pass without a target, so a count of one shows that the error is raised once
    // and not per tick.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(WaypointTest, AnEmptyListHoldsTheMoverStillWithOneError) {
    LogCapture log;
    ObjectWaypointMovement& walker = AddWalker([](ObjectWaypointMovement&) {});
    StartGame();
    Ticks(20);
    // The walker was added at the origin and stays there, even though the game runs and its speed
    // is 5.
    EXPECT_EQ(walker.GetTransform().Position(), Vec3(0));
    EXPECT_TRUE(log.Has(LogLevel::Error, "ObjectWaypointMovement: Mover has no waypoints to follow"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(WaypointTest, AZeroSpeedStopsTheMoveTheTurnAndTheEndCheck) {
    int ends = 0;
    ObjectWaypointMovement& walker = AddWalker([&](ObjectWaypointMovement& m) {
        m.moveSpeed = {0, 0, 0};
        m.vectorWaypoints = {{0, 0, 0}, {0, 0, 5}};
        m.willLoop = false;
        m.lookAtDirection = true;
        // All that the end event needs is in place: the walker heads for the last point, already
        // sits on it and does not loop. The zero speed alone has to hold the event back.
        m.startIndex = 1;
        m.onEndReached.AddListener([&ends] { ++ends; });
    });
    walker.GetTransform().SetPosition({0, 0, 5});  // sitting on the last point
    // An angle that differs from the unturned pose, so a turn made in spite of the zero speed
    // would show.
    walker.GetTransform().SetEulerAngles({0, 90, 0});
    StartGame();
    Ticks(30);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(walker.currIndex, 1);
    EXPECT_NEAR(walker.GetTransform().EulerAngles().y, 90, 1e-3f);
}

TEST_F(WaypointTest, FacesTheWaypointItHeadsFor) {
    ObjectWaypointMovement& walker = AddWalker([](ObjectWaypointMovement& m) {
        m.vectorWaypoints = {{10, 0, 0}};
        m.lookAtDirection = true;
    });
    StartGame();
    // Thirty ticks cover 3 of the 10 units, so the walker is still heading for the point when its
    // angle is read. A heading along +X is a turn of 90 degrees about Y.
    Ticks(30);
    EXPECT_NEAR(walker.GetTransform().EulerAngles().y, 90, 0.5f);
}

TEST_F(WaypointTest, RigidBodySpeedRisesInStepsUpToItsCap) {
    ObjectWaypointMovement& walker = AddMover<ObjectWaypointMovement>(
        [](ObjectWaypointMovement& m) {
            // Added during set-up, so the body is on the object before the first frame runs.
            m.GetObject().AddComponent<RigidBody>().isKinematic = true;
            m.moveSpeed = {1, 0, 0};
            m.useRigidbody = true;
            // The far point stays out of reach for the whole case: 12 s at no more than 4 units/s
            // is under 48 units, so neither an index change nor an arrival disturbs the speed.
            m.vectorWaypoints = {{0, 0, 0}, {1000, 0, 0}};
            m.startIndex = 1;
            m.speedIncrement = 1;
            m.speedIncrementTime = 2;
            m.maxSpeedIncrement = 3;
        },
        Vec3(0, 0, 5));
    // Placed on the first waypoint at first activation.
    engine->RunFrames(1);
    // It was added at z = 5 and its startIndex is 1, yet it stands on the first point of the list:
    // startIndex picks where it heads, not where it is placed.
    EXPECT_EQ(walker.GetTransform().Position(), Vec3(0));
    StartGame();
    struct Check {
        double atSeconds;
        float increment;
    };
    // The increment rises by 1 every 2 s, at about 2, 4 and 6 s, and the cap of 3 then holds
    // through 12 s.
    for (const Check check : {Check{1.9, 0}, Check{3.9, 1}, Check{5.9, 2}, Check{6.1, 3}, Check{12, 3}}) {
        // The times are absolute and the clock runs forward, so the checks have to be listed in
        // ascending order.
        while (PhysicsTime() < check.atSeconds) {
            Ticks(1);
        }
        EXPECT_FLOAT_EQ(walker.currSpeedIncrement, check.increment) << "at " << check.atSeconds << " s";
    }
    // One tick moves the body by (base + increment) x step.
    const float x = walker.GetTransform().Position().x;
    Ticks(1);
    // At the cap this is (1 + 3) x 0.02 = 0.08 units in a tick.
    EXPECT_NEAR(walker.GetTransform().Position().x - x, 4 * kStep, 1e-3f);
}

// Designer-driven steps through four vector waypoints.
struct StepCase {
    const char* name;
    int from;
    // Zero is taken as the marker for a toggle, so this table cannot express an increment of 0.
    int delta;  // 0: ToggleIndexAndMoveToIndex
    int expected;
};

class WaypointSteps : public WaypointTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(WaypointSteps, StayWithinTheVectorList) {
    const StepCase& c = GetParam();
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    ObjectWaypointMovement& walker =
        AddWalker([&](ObjectWaypointMovement& m) { m.vectorWaypoints = points; });
    engine->RunFrames(1);  // first activation sets the start index
    // No frame runs before the next step, so the slide begun here must give way to the one that
    // follows for the walker to end on the expected point.
    walker.MoveToIndex(c.from);
    if (c.delta == 0) {
        walker.ToggleIndexAndMoveToIndex();
    } else {
        // Steps are clamped to the list: 2 - 5 = -3 becomes 0 and 0 + 10 becomes 3. Toggling wraps
        // instead, from 3 to 0.
        walker.IncrementToIndex(c.delta);
    }
    // The index changes within the call; the position catches up during the slide.
    EXPECT_EQ(walker.currIndex, c.expected);
    engine->RunSeconds(0.3);  // the slide takes moveTweenTime
    EXPECT_EQ(walker.GetTransform().Position(), points[static_cast<std::size_t>(c.expected)]);
}

INSTANTIATE_TEST_SUITE_P(Table, WaypointSteps,
                         ::testing::Values(StepCase{"BackPastTheStartStopsAtZero", 2, -5, 0},
                                           StepCase{"PastTheEndStopsAtTheLast", 0, 10, 3},
                                           StepCase{"OneForward", 1, 1, 2},
                                           StepCase{"ToggleFromTheLastGoesToZero", 3, 0, 0},
                                           StepCase{"ToggleForward", 1, 0, 2}),
                         CaseName());

TEST_F(WaypointTest, TogglingTwoPointsPingPongsBetweenThem) {
    ObjectWaypointMovement& walker = AddWalker([](ObjectWaypointMovement& m) {
        m.vectorWaypoints = {{0, 0, 0}, {2, 0, 0}};
    });
    engine->RunFrames(1);  // first activation sets the start index
    std::vector<int> visited;
    for (int i = 0; i < 4; ++i) {
        walker.ToggleIndexAndMoveToIndex();
        engine->RunSeconds(0.2);
        // The cast cuts off the fraction, so a slide that stopped short at 1.9 would be recorded
        // as 1 and fail.
        visited.push_back(static_cast<int>(walker.GetTransform().Position().x));
    }
    EXPECT_EQ(visited, (std::vector<int>{2, 0, 2, 0}));
}

TEST_F(WaypointTest, ListOperationsAppendAndRefuseOnEmptyLists) {
    LogCapture log;
    ObjectWaypointMovement& walker = AddWalker([](ObjectWaypointMovement& m) { m.moveDistance = {0, 0, 2}; });
    // AddWaypoint adds moveDistance to the last vector point, so it has nothing to build on while
    // the list is empty. All three calls must report this and leave the list as it was.
    walker.AddWaypoint();
    walker.AddRandomVectorWaypoint();
    walker.IncrementToIndex(1);
    EXPECT_TRUE(walker.vectorWaypoints.empty());
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "ObjectWaypointMovement: Mover has no vector waypoint to add a step to"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "ObjectWaypointMovement: Mover has no random points to add from"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "ObjectWaypointMovement: Mover has no vector waypoint to step to"));

    walker.GetTransform().SetPosition({1, 1, 1});
    walker.AddCurrentPositionAsWaypoint();
    // Takes the point just added plus moveDistance: (1, 1, 1) + (0, 0, 2) = (1, 1, 3).
    walker.AddWaypoint();
    walker.AddVectorWaypoint("4 5 6");
    // With a single candidate the random pick is certain, so the resulting list can be compared
    // exactly.
    walker.randomVectorPoints = {{9, 9, 9}};
    walker.AddRandomVectorWaypoint();
    EXPECT_EQ(walker.vectorWaypoints, (std::vector<Vec3>{{1, 1, 1}, {1, 1, 3}, {4, 5, 6}, {9, 9, 9}}));
    EXPECT_EQ(walker.GetWaypointInIndex(2), Vec3(4, 5, 6));
    // An index beyond the four points gives the zero vector along with an error, so a caller
    // cannot tell it from a real point at the origin by the value alone.
    EXPECT_EQ(walker.GetWaypointInIndex(7), Vec3(0));
    EXPECT_TRUE(log.Has(LogLevel::Error, "ObjectWaypointMovement: Mover has no waypoint 7"));
    walker.ResetToFirstWaypoint();
    // Holds without running a frame: the reset places the walker at once and does not slide it.
    EXPECT_EQ(walker.GetTransform().Position(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace ck
