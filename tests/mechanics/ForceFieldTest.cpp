/*
 * Tests four things that move bodies: a belt that carries what rests on it, a pad that launches, a
 * wall that deflects and a field that attracts. Each scene is a static object plus balls of mass
 * 1, stepped through contacts or trigger entries. Apart from the belt's ride, gravity is kept off
 * the balls, so the velocity read afterwards comes from the mechanism under test. Bodies are often
 * moved by hand, and the matching enter or exit arrives with a later step.
 */
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/mechanics/ConveyorBelt.h"
#include "casualkit/mechanics/Deflector.h"
#include "casualkit/mechanics/Launcher.h"
#include "casualkit/mechanics/Magnet.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace ck {
namespace {

// Compares axis by axis with an absolute tolerance. The checks are non-fatal, so a failure shows
// all wrong axes at once.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A ball of mass 1 without gravity, far from everything until it is moved.
RigidBody& FloatingBall(SceneObject& ball) {
    // The ball must have a RigidBody: the pointer is used unchecked.
    auto& body = *ball.GetComponent<RigidBody>();
    body.useGravity = false;
    return body;
}

// ---- Conveyor belt: a 10 m belt whose top is at y = 0, a ball resting on it.

class ConveyorTest : public test::PhysicsTest {
protected:
    // Returns a running belt. It is added to an inactive object and listened to before activation,
    // so the speed announced at the start is recorded in heard.
    ConveyorBelt& Belt(const Vec3& speed, const Vec3& maxSpeed) {
        SceneObject& object = engine->CreateObject("Belt");
        object.GetTransform().SetPosition({0, -0.5f, 0});
        object.AddComponent<BoxCollider>().size = {10, 1, 10};
        object.SetActive(false);  // created with its fields set
        auto& belt = object.AddComponent<ConveyorBelt>();
        belt.speed = speed;
        belt.maxSpeed = maxSpeed;
        belt.onSpeedChanged.AddListener([this](Vec3 v) { heard.push_back(v); });
        object.SetActive(true);
        return belt;
    }
    std::vector<Vec3> heard;
};

struct IncrementCase {
    const char* name;
    int axis;
    float delta;
    Vec3 speed;
};

class ConveyorIncrement : public ConveyorTest, public ::testing::WithParamInterface<IncrementCase> {};

TEST_P(ConveyorIncrement, CapsAboveOnlyAndAnnounces) {
    const IncrementCase& c = GetParam();
    ConveyorBelt& belt = Belt({8, 0, 1}, {10, 2, 3});
    // Indexed by the axis of the row, so axis must be 0, 1 or 2.
    void (ConveyorBelt::*increments[])(float) = {
        &ConveyorBelt::IncrementSpeedX, &ConveyorBelt::IncrementSpeedY, &ConveyorBelt::IncrementSpeedZ};
    (belt.*increments[c.axis])(c.delta);
    EXPECT_EQ(belt.currSpeed, c.speed);
    // An assertion that ends the test, because the next lines index both entries.
    ASSERT_EQ(heard.size(), 2u);  // at creation, then the increment
    EXPECT_EQ(heard[0], Vec3(8, 0, 1));
    EXPECT_EQ(heard[1], c.speed);
}

// The limits are (10, 2, 3). On x, 8 + 5 = 13 is cut to 10, while 8 - 50 = -42 stands because no
// lower limit applies. On z, 1 + 9 = 10 is cut to 3.
INSTANTIATE_TEST_SUITE_P(Table, ConveyorIncrement,
                         ::testing::Values(IncrementCase{"XCappedAtMax", 0, 5, {10, 0, 1}},
                                           IncrementCase{"XNoLowerBound", 0, -50, {-42, 0, 1}},
                                           IncrementCase{"YBelowMax", 1, 1.5f, {8, 1.5f, 1}},
                                           IncrementCase{"ZCapped", 2, 9, {8, 0, 3}}),
                         test::CaseName());

TEST_F(ConveyorTest, CarriesTheBallAtItsSpeedAndBouncesItOnLeaving) {
    ConveyorBelt& belt = Belt({1, 0, 0}, {5, 5, 5});
    SceneObject& ball = MakeBall("Ball", {0, 0.5f, 0});
    auto& body = *ball.GetComponent<RigidBody>();
    Step(5);  // settles and touches
    ASSERT_EQ(belt.conveyedObjects.size(), 1u);
    // Measured after settling, since the ball may already have been carried a little.
    const float x0 = ball.GetTransform().Position().x;
    Step(50);
    EXPECT_NEAR(ball.GetTransform().Position().x - x0, 1.0f, 0.05f);  // 1 m/s for 1 s
    ball.GetTransform().SetPosition({0, 5, 0});  // lifted off: the exit comes with the next step
    // Clears the speed gained on the belt, so that what is read below comes from the exit.
    body.SetVelocity(Vec3(0));
    Step(2);
    EXPECT_TRUE(belt.conveyedObjects.empty());
    // Force mode adds force × step / mass: 200 × 0.02 / 1 = 4. The z axis is checked because
    // gravity also acts on y.
    EXPECT_NEAR(body.Velocity().z, 200 * kStep, 0.01f);  // exitBounceForce (0, 200, 200), force mode
}

TEST_F(ConveyorTest, StopsAtGameEndOnlyWhenAskedTo) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        SceneObject& object = engine->CreateObject("Belt");
        object.SetActive(false);
        auto& belt = object.AddComponent<ConveyorBelt>();
        belt.speed = {2, 0, 0};
        belt.maxSpeed = {5, 5, 5};
        belt.stopOnGameEnd = stop;
        object.SetActive(true);
        // The event belongs to LevelManager and not to one belt, which is why the belt of this
        // pass is destroyed before the next.
        LevelManager::OnGameEnd.Raise(true);
        EXPECT_EQ(belt.currSpeed, stop ? Vec3(0) : Vec3(2, 0, 0));
        belt.IncrementSpeedX(1);  // increments start a stopped belt again
        // From 0 the increment gives 1; from the untouched 2 it gives 3.
        EXPECT_EQ(belt.currSpeed.x, stop ? 1.f : 3.f);
        engine->Destroy(object);
    }
}

// ---- Launcher: a static trigger at the origin; a ball is moved into it.

struct LaunchCase {
    const char* name;
    const char* tag;
    bool ignoreDirection;
    Vec3 velocity;
    int launches;
};

class LauncherTable : public test::PhysicsTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LauncherTable, PushesAlongTheFacingAndUp) {
    const LaunchCase& c = GetParam();
    SceneObject& pad = MakeBox("Pad", Vec3(0), Vec3(2));
    pad.GetComponent<Collider>()->isTrigger = true;
    auto& launcher = pad.AddComponent<Launcher>();
    launcher.targetTags = "Player Ball";
    launcher.launchForce = {10, 5};
    // A velocity change ignores mass and step length, so launchForce can be read directly as the
    // resulting velocity.
    launcher.launchType = ForceMode::VelocityChange;
    launcher.ignoreOverlappedDirection = c.ignoreDirection;
    int launches = 0;
    launcher.onLaunch.AddListener([&] { ++launches; });
    SceneObject& ball = MakeBall("Ball", {0, 20, 0});
    ball.SetTag(c.tag);
    ball.GetTransform().SetForward({0, 0, 1});
    RigidBody& body = FloatingBall(ball);
    // The ball starts outside the pad. Moving it in after a first step makes the next one report
    // an entry.
    Step();
    ball.GetTransform().SetPosition(Vec3(0));
    Step();
    ExpectNear(body.Velocity(), c.velocity);
    EXPECT_EQ(launches, c.launches);
}

// The first number of (10, 5) acts along the facing, here +z, and the second upward, giving (0, 5,
// 10). Ignoring the facing puts 10 on both x and z. Tags match as part of the list, so Play is
// found in Player Ball, while Rock is not.
INSTANTIATE_TEST_SUITE_P(Table, LauncherTable,
                         ::testing::Values(LaunchCase{"FacingForward", "Ball", false, {0, 5, 10}, 1},
                                           LaunchCase{"IgnoringTheFacing", "Ball", true, {10, 5, 10}, 1},
                                           LaunchCase{"TagInsideTheList", "Play", false, {0, 5, 10}, 1},
                                           LaunchCase{"OtherTag", "Rock", false, {0, 0, 0}, 0},
                                           LaunchCase{"UntaggedNeverLaunched", "", false, {0, 0, 0}, 0}),
                         test::CaseName());

// ---- Deflector: a ball thrown down onto a static deflecting box.

using DeflectorTest = test::PhysicsTest;

TEST_F(DeflectorTest, DeflectorReplacesTheVelocityAndTurnsGravityOn) {
    SceneObject& wall = MakeBox("Wall", {0, -0.5f, 0}, {4, 1, 4});
    auto& deflector = wall.AddComponent<Deflector>();
    // Equal minimum and maximum leave one possible result, so the outcome can be compared exactly.
    deflector.minDeflectForce = {3, 7, -2};
    deflector.maxDeflectForce = {3, 7, -2};
    SceneObject& ball = MakeBall("Ball", {0, 1, 0});
    RigidBody& body = FloatingBall(ball);
    body.SetVelocity({0, -10, 0});
    bool deflected = false;
    // At 10 m/s the ball covers 0.2 a step, so 20 steps are ample for a fall of less than 1.
    // Gravity turning on marks the hit; stopping there reads the velocity before gravity changes
    // it.
    for (int i = 0; i < 20 && !deflected; ++i) {
        Step();
        deflected = body.useGravity;
    }
    ASSERT_TRUE(deflected);
    // Nothing of the incoming -10 remains: the velocity is replaced, not added to.
    ExpectNear(body.Velocity(), {3, 7, -2});
}

// ---- Magnet: a static trigger sphere of radius 10 at the origin, balls along +x.

class MagnetTest : public test::PhysicsTest {
protected:
    MagnetTest() {
        SceneObject& field = MakeBall("Field", Vec3(0), 10, false);
        field.GetComponent<Collider>()->isTrigger = true;
        magnet = &field.AddComponent<Magnet>();
        // Different strengths on x and y show that the pull is scaled per axis.
        magnet->force = {1, 2, 1};
        magnet->forceType = ForceMode::VelocityChange;
    }
    RigidBody& Ball(const char* name, const Vec3& at) { return FloatingBall(MakeBall(name, at)); }
    Magnet* magnet = nullptr;
};

struct MagnetCase {
    const char* name;
    const char* targetName;
    bool pullsCoin;
    bool pullsRock;
};

class MagnetTable : public MagnetTest, public ::testing::WithParamInterface<MagnetCase> {};

TEST_P(MagnetTable, PullsHarderFartherAway) {
    const MagnetCase& c = GetParam();
    magnet->targetName = c.targetName;
    RigidBody& coin = Ball("GoldCoin", {2, 1, 0});
    RigidBody& rock = Ball("Rock", {4, 2, 0});
    Step();  // enter, then the frame's pull
    // The pull is the offset to the magnet times force, times the frame time. At (2, 1, 0) with
    // (1, 2, 1) that is (-2, -2, 0) × 0.02; the rock, twice as far away, gets twice as much.
    ExpectNear(coin.Velocity(), c.pullsCoin ? Vec3(-2, -2, 0) * kStep : Vec3(0));
    ExpectNear(rock.Velocity(), c.pullsRock ? Vec3(-4, -4, 0) * kStep : Vec3(0));
}

INSTANTIATE_TEST_SUITE_P(Table, MagnetTable,
                         ::testing::Values(MagnetCase{"EmptyNamePullsAll", "", true, true},
                                           MagnetCase{"NamePartMatches", "Coin", true, false}),
                         test::CaseName());

TEST_F(MagnetTest, ForgetsWhatLeavesOrIsDestroyed) {
    RigidBody& coin = Ball("Coin", {2, 0, 0});
    RigidBody& rock = Ball("Rock", {-2, 0, 0});
    Step();
    // Both balls must be held first, or the empty list below would prove nothing.
    ASSERT_EQ(magnet->Bodies().size(), 2u);
    coin.GetTransform().SetPosition({50, 0, 0});
    // Removes the pull of the first step. The velocity must then stay 0, which shows that a ball
    // outside the radius of 10 is left alone.
    coin.SetVelocity(Vec3(0));
    engine->Destroy(rock.GetObject());
    Step(2);
    EXPECT_TRUE(magnet->Bodies().empty());
    EXPECT_EQ(coin.Velocity(), Vec3(0));
}

}  // namespace
}  // namespace ck
