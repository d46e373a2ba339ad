/*
 * Checks a component that adds game rules to a rigid body: heavier or lighter falling, landing and
 * leaving the ground, jumps, delayed forces and timed switches. The fixture attaches a listener to
 * each of four notifications and counts the calls, so a test can compare what the body did with
 * what was announced. Delays are tested by stepping to just before and just after their end, with
 * steps of 0.02 s. The last table runs the body actions on an object without a body and expects an
 * error that names the action.
 */
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/mechanics/RigidBodyUtility.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ck {
namespace {

constexpr float kStepSeconds = 0.02f;                 // the physics fixture's frame: one step
// 9.81 * 0.02 = 0.1962 m/s, the unit in which the fall table counts.
constexpr float kGravityStep = 9.81f * kStepSeconds;  // speed gravity adds in one step

// A ball with a utility, counting the utility's notifications.
class RigidBodyUtilityTest : public test::PhysicsTest {
protected:
    // Takes any object, so that the tests without a rigid body get the same counters. The
    // listeners write to the fixture through this, which has to be alive whenever the utility
    // notifies.
    RigidBodyUtility& AddUtility(SceneObject& object) {
        RigidBodyUtility& utility = object.AddComponent<RigidBodyUtility>();
        utility.onLanded.AddListener([this] { ++landed; });
        utility.onExitGround.AddListener([this] { ++exited; });
        utility.onAppliedForce.AddListener([this] { ++applied; });
        utility.onJump.AddListener([this] { ++jumped; });
        return utility;
    }
    // Keeps the body in the fixture so that tests can read the physics result without going
    // through the utility.
    RigidBodyUtility& MakeBallWithUtility(const Vec3& position) {
        ball = &MakeBall("Ball", position);
        body = ball->GetComponent<RigidBody>();
        return AddUtility(*ball);
    }

    SceneObject* ball = nullptr;
    // Stays null in tests that attach the utility to an object of their own.
    RigidBody* body = nullptr;
    int landed = 0;
    int exited = 0;
    int applied = 0;
    int jumped = 0;
};

// Extra gravity while falling, from the physics tick before each step.
struct FallCase {
    const char* name;
    float multiplier;
    float startSpeed;
    bool useGravity;
    float speedAfterStep;
};

class RigidBodyUtilityFall : public RigidBodyUtilityTest, public ::testing::WithParamInterface<FallCase> {};

// The engine already applies gravity once, so the utility has to add multiplier - 1 times gravity
// while the body falls. At -5 with a multiplier of 3 the speed becomes -5 - 3 * 0.1962 = -5.5886.
TEST_P(RigidBodyUtilityFall, ScalesGravityOnTheWayDownOnly) {
    const FallCase& c = GetParam();
    RigidBodyUtility& utility = MakeBallWithUtility({0, 50, 0});
    utility.fallMultiplier = c.multiplier;
    body->useGravity = c.useGravity;
    // The sign of the start speed decides whether the body counts as falling or rising.
    body->SetVelocity({0, c.startSpeed, 0});
    Step();
    EXPECT_NEAR(body->Velocity().y, c.speedAfterStep, 1e-4f);
}

// A rising body gets plain gravity whatever the multiplier: 5 - 0.1962 = 4.8038. A multiplier
// below one works against gravity, so 0.5 gives -5.0981, and a body with gravity off gets no extra
// at all.
INSTANTIATE_TEST_SUITE_P(Table, RigidBodyUtilityFall,
                         ::testing::Values(FallCase{"FallingTripled", 3, -5, true, -5 - 3 * kGravityStep},
                                           FallCase{"RisingUnchanged", 3, 5, true, 5 - kGravityStep},
                                           FallCase{"OneChangesNothing", 1, -5, true, -5 - kGravityStep},
                                           FallCase{"HalfGravityDown", 0.5f, -5, true,
                                                    -5 - 0.5f * kGravityStep},
                                           FallCase{"NoGravityNoExtra", 3, -5, false, -5}),
                         test::CaseName());

// What counts as landing: any contact, or with checkGround only a tag containing "Ground".
struct LandCase {
    const char* name;
    // Compared as a part of the tag, not as the whole: SoftGround passes the check.
    const char* floorTag;
    bool checkGround;
    bool lands;
};

class RigidBodyUtilityLanding : public RigidBodyUtilityTest,
                                public ::testing::WithParamInterface<LandCase> {};

TEST_P(RigidBodyUtilityLanding, LandsOnGroundContactsWhileTheyLast) {
    const LandCase& c = GetParam();
    MakeFloor().SetTag(c.floorTag);
    RigidBodyUtility& utility = MakeBallWithUtility({0, 0.6f, 0});
    utility.checkGround = c.checkGround;
    // Cleared by hand, so that a true value afterwards must come from a contact.
    utility.isGrounded = false;
    // 0.6 s is enough for the short drop and leaves many steps at rest, in which the contact goes
    // on notifying.
    Step(30);
    EXPECT_EQ(utility.isGrounded, c.lands);
    if (c.lands) {
        EXPECT_GT(landed, 1);  // once per stay, not once per landing
    } else {
        EXPECT_EQ(landed, 0);
    }
}

// The Wall tag appears twice, with and without the check, so the two rows differ in checkGround
// alone.
INSTANTIATE_TEST_SUITE_P(Table, RigidBodyUtilityLanding,
                         ::testing::Values(LandCase{"GroundWithCheck", "Ground", true, true},
                                           LandCase{"TagContainingGround", "SoftGround", true, true},
                                           LandCase{"WallWithCheck", "Wall", true, false},
                                           LandCase{"AnythingWithoutCheck", "Wall", false, true}),
                         test::CaseName());

// Leaving a ledge: the ray straight down, 0.1 s after the contact ends, decides.
struct LedgeCase {
    const char* name;
    const char* belowTag;  // null: nothing below
    bool leavesGround;
};

class RigidBodyUtilityLedge : public RigidBodyUtilityTest, public ::testing::WithParamInterface<LedgeCase> {};

// Losing the contact does not end the grounded state at once; a delayed ray looks for ground
// first. It goes by the tag: the untagged floor does not hold the state, although the ledge, which
// gets no tag here either, grounded the ball by contact.
TEST_P(RigidBodyUtilityLedge, LeavesTheGroundOnlyWithoutGroundBelow) {
    const LedgeCase& c = GetParam();
    if (c.belowTag != nullptr) {
        MakeFloor().SetTag(c.belowTag);  // top at 0, ten metres under the ledge
    }
    // Centre 9.5 and height 1 put the top at 10, just under the ball.
    SceneObject& ledge = MakeBox("Ledge", {0, 9.5f, 0}, {4, 1, 4});
    RigidBodyUtility& utility = MakeBallWithUtility({0, 10.5f, 0});
    Step(10);
    // Leaving the ground means nothing for a ball that never landed, so the test stops here in
    // that case.
    ASSERT_TRUE(utility.isGrounded);
    // Switching the collider off ends the contact without moving the ball.
    ledge.GetComponent<BoxCollider>()->SetEnabled(false);
    Step(4);  // 0.08 s: the check is still waiting
    EXPECT_EQ(exited, 0);
    // Seven steps are 0.14 s, past the 0.1 s wait. The ball has fallen only about 0.1 m by then,
    // far above the floor, so a state that is still grounded comes from the ray and not from a new
    // contact.
    Step(3);
    EXPECT_EQ(exited, c.leavesGround ? 1 : 0);
    EXPECT_EQ(utility.isGrounded, !c.leavesGround);
}

INSTANTIATE_TEST_SUITE_P(Table, RigidBodyUtilityLedge,
                         ::testing::Values(LedgeCase{"GroundFarBelow", "Ground", false},
                                           LedgeCase{"UntaggedFloorBelow", "Untagged", true},
                                           LedgeCase{"NothingBelow", nullptr, true}),
                         test::CaseName());

TEST_F(RigidBodyUtilityTest, ContactBackWithinATenthOfASecondCancelsTheCheck) {
    // There is no floor below, so a check that was not cancelled would find nothing and count an
    // exit.
    SceneObject& ledge = MakeBox("Ledge", {0, 9.5f, 0}, {4, 1, 4});
    RigidBodyUtility& utility = MakeBallWithUtility({0, 10.5f, 0});
    Step(10);
    BoxCollider& top = *ledge.GetComponent<BoxCollider>();
    top.SetEnabled(false);
    // One step without contact starts the wait; the ball drops only a few millimetres and meets
    // the ledge again as soon as it is back.
    Step();
    top.SetEnabled(true);
    // 0.3 s is well past the end of the wait, so a check that was still running would have shown.
    Step(15);
    EXPECT_EQ(exited, 0);
    EXPECT_TRUE(utility.isGrounded);
    // Zero means that no check is waiting.
    EXPECT_EQ(utility.groundCR, 0u);
}

TEST_F(RigidBodyUtilityTest, JumpScalesItsSidewaysForceByTheForwardDirection) {
    RigidBodyUtility& utility = MakeBallWithUtility({0, 5, 0});
    ball->GetTransform().SetRotation(math::Euler(0, 90, 0));  // forward is +X
    // Forward is {1, 0, 0}, so x keeps 2 * 1 and z becomes 3 * 0, while y is not scaled: the
    // result is {2, 5, 0}.
    utility.jumpForce = {2, 5, 3};
    utility.jumpType = ForceMode::VelocityChange;
    utility.jumpTorque = {0, 1, 0};
    utility.Jump();
    EXPECT_NEAR(body->Velocity().x, 2, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, 5, 1e-4f);
    EXPECT_NEAR(body->Velocity().z, 0, 1e-4f);
    // The speed change can be read at once, but the torque turns the body only when a step is run.
    Step();
    EXPECT_GT(body->AngularVelocity().y, 0);
    EXPECT_EQ(jumped, 1);
    EXPECT_EQ(applied, 1);
    utility.SetIsActive(false);
    utility.Jump();
    EXPECT_EQ(jumped, 2);
    EXPECT_EQ(applied, 1);  // an inactive utility applies without telling
}

TEST_F(RigidBodyUtilityTest, DelayApplyForcePushesAfterTheDelay) {
    RigidBodyUtility& utility = MakeBallWithUtility({0, 50, 0});
    body->useGravity = false;
    // The text holds the delay, an underscore and the force: 0.1 s, then {0, 100, 0}.
    utility.DelayApplyForce("0.1_0 100 0");
    // Four steps are 0.08 s and must change nothing; after three more, at 0.14 s, the push has
    // come once. It lasts a single step, so the speed is 100 * 0.02 = 2 m/s.
    Step(4);
    EXPECT_EQ(applied, 0);
    EXPECT_NEAR(body->Velocity().y, 0, 1e-4f);
    Step(3);
    EXPECT_EQ(applied, 1);
    EXPECT_NEAR(body->Velocity().y, 100 * kStep, 1e-3f);  // a plain force over one step, 1 kg
}

TEST_F(RigidBodyUtilityTest, DelayApplyForceRefusesAMalformedDelay) {
    RigidBodyUtility& utility = MakeBallWithUtility({0, 50, 0});
    // In order: a delay that is no number, a missing underscore, a delay that is not finite, and
    // an empty delay.
    for (const char* data : {"soon_0 1 0", "0 1 0", "Infinity_0 1 0", "_0 1 0"}) {
        // A capture for each text, so that the message for one cannot satisfy the check for the
        // next.
        LogCapture log;
        utility.DelayApplyForce(data);
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("RigidBodyUtility on Ball: DelayApplyForce takes "
                                                         "\"<seconds>_<x y z>\", not \"") +
                                                 data + "\""))
            << data;
    }
    // Gives a push that was scheduled in spite of the error 0.2 s to show itself.
    Step(10);
    EXPECT_EQ(applied, 0);
}

TEST_F(RigidBodyUtilityTest, VelocityOperationsActOnTheBodyAtOnce) {
    RigidBodyUtility& utility = MakeBallWithUtility({0, 50, 0});
    utility.SetVelocity({2, 4, 6});
    utility.MultiplyVelocity(0.5f);
    EXPECT_TRUE(math::Equal(body->Velocity(), {1, 2, 3}));
    // Angular pushes add up instead of replacing each other: {0, 2, 0} and {1, 0, 0} make {1, 2,
    // 0}, and three times that is {3, 6, 0}. No step runs in this test, so each call must act on
    // the body directly.
    utility.ApplyAngular("0 2 0");
    utility.ApplyAngular("1 0 0");
    utility.MultiplyAngularVeloctiy(3);
    EXPECT_TRUE(math::Equal(body->AngularVelocity(), {3, 6, 0}));
    utility.StopRigidBody();
    EXPECT_TRUE(math::Equal(body->Velocity(), Vec3(0)));
    EXPECT_TRUE(math::Equal(body->AngularVelocity(), Vec3(0)));
}

TEST_F(RigidBodyUtilityTest, TimedSwitchesFlipAfterTheirDelay) {
    RigidBodyUtility& utility = MakeBallWithUtility({0, 50, 0});
    utility.checkGround = true;
    // The two timers work in different ways: this one switches the check off now and back on at
    // the end, while the gravity call below changes nothing until its delay is over.
    utility.DisableGroundCheckTemp(0.1f);
    utility.DelayDeactivateGravity(0.1f);
    EXPECT_FALSE(utility.checkGround);
    Step(4);
    EXPECT_FALSE(utility.checkGround);
    EXPECT_TRUE(body->useGravity);
    Step(3);
    EXPECT_TRUE(utility.checkGround);
    EXPECT_FALSE(body->useGravity);
    // A delay of zero is done by the end of the next step.
    utility.DelayActivateGravity(0);
    Step();
    EXPECT_TRUE(body->useGravity);
}

TEST_F(RigidBodyUtilityTest, TakesItsOwnBodyWhenNoneIsSet) {
    RigidBodyUtility& utility = MakeBallWithUtility({0, 50, 0});
    Step();
    // A target left unset is filled with the rigid body on the utility's own object.
    EXPECT_EQ(utility.targetRigidBody.Get(), body);
}

// Every body action on an object without a body: an error naming the object and the action, and nothing
// else happens.
struct MissingBodyCase {
    // Serves as the test's name and as the action named in the expected error, so it must match
    // the wording of the message.
    const char* name;
    // Takes the utility as an argument because the table is built before a fixture, and so a
    // utility, exists.
    std::function<void(RigidBodyUtility&)> call;
};

class RigidBodyUtilityWithoutBody : public RigidBodyUtilityTest,
                                    public ::testing::WithParamInterface<MissingBodyCase> {};

TEST_P(RigidBodyUtilityWithoutBody, LogsTheActionAndDoesNothing) {
    const MissingBodyCase& c = GetParam();
    RigidBodyUtility& utility = AddUtility(engine->CreateObject("Empty"));
    // The step runs before the capture starts, so errors from the component's start are not taken
    // for the call's own.
    Step();
    LogCapture log;
    c.call(utility);
    // Lets a delayed action reach the point where it needs the body; its error is logged then.
    Step(10);
    EXPECT_TRUE(log.Has(LogLevel::Error, std::string("RigidBodyUtility on Empty: ") + c.name +
                                             " needs a rigid body; targetRigidBody is not set"));
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(jumped, 0);
}

// The last row is named SetUseGravity although it calls DelayDeactivateGravity, since the error
// names the switch that the delay leads to.
INSTANTIATE_TEST_SUITE_P(
    Table, RigidBodyUtilityWithoutBody,
    ::testing::Values(
        MissingBodyCase{"Jump", [](RigidBodyUtility& u) { u.Jump(); }},
        MissingBodyCase{"ApplyForce", [](RigidBodyUtility& u) { u.ApplyForce("0 1 0"); }},
        MissingBodyCase{"ApplyAngular", [](RigidBodyUtility& u) { u.ApplyAngular("0 1 0"); }},
        MissingBodyCase{"ApplyTorque",
                        [](RigidBodyUtility& u) {
                            u.ApplyTorque({0, 1, 0});
                        }},
        MissingBodyCase{"SetVelocity",
                        [](RigidBodyUtility& u) {
                            u.SetVelocity({0, 1, 0});
                        }},
        MissingBodyCase{"MultiplyVelocity", [](RigidBodyUtility& u) { u.MultiplyVelocity(2); }},
        MissingBodyCase{"MultiplyAngularVeloctiy", [](RigidBodyUtility& u) { u.MultiplyAngularVeloctiy(2); }},
        MissingBodyCase{"StopRigidBody", [](RigidBodyUtility& u) { u.StopRigidBody(); }},
        MissingBodyCase{"SetUseGravity", [](RigidBodyUtility& u) { u.DelayDeactivateGravity(0); }}),
    test::CaseName());

}  // namespace
}  // namespace ck
