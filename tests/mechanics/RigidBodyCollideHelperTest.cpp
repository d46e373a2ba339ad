/*
 * Checks a helper that remembers the utility of the object it was last given and passes forces,
 * jumps and gravity switches on to it. The tests hand it the ball through
 * ApplyEventOnCollidedUtility, call one of its actions and read the ball's velocity directly. They
 * also cover the dead range that reshapes random forces, the loss of the target after a failed
 * lookup, and an event list that calls back into the helper by method name.
 */
#include "casualkit/engine/app/EngineTypes.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/mechanics/Fwd.h"
#include "casualkit/mechanics/RigidBodyCollideHelper.h"
#include "casualkit/mechanics/RigidBodyUtility.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

// A bumper with a helper, and a weightless ball with a utility for it to push. Forces are velocity
// changes, so that the ball's velocity shows each push at once.
class RigidBodyCollideHelperTest : public test::PhysicsTest {
protected:
    // Gravity is switched off before the step, so the ball is still at rest when a test begins and
    // its velocity shows the pushes alone.
    RigidBodyCollideHelperTest() {
        helper = &engine->CreateObject("Bumper").AddComponent<RigidBodyCollideHelper>();
        // A velocity change ignores mass and step length, so a force of 4 reads as a speed of 4
        // without a step.
        helper->forceMode = ForceMode::VelocityChange;
        ball = &MakeBall("Ball", {0, 50, 0});
        body = ball->GetComponent<RigidBody>();
        body->useGravity = false;
        utility = &ball->AddComponent<RigidBodyUtility>();
        Step();
    }

    RigidBodyCollideHelper* helper = nullptr;
    SceneObject* ball = nullptr;
    RigidBody* body = nullptr;
    RigidBodyUtility* utility = nullptr;
};

// The dead range pushes small values out to its edges, axis by axis.
struct DeadRangeCase {
    const char* name;
    float value;
    float result;
};

class RigidBodyCollideHelperDeadRange : public RigidBodyCollideHelperTest,
                                        public ::testing::WithParamInterface<DeadRangeCase> {};

TEST_P(RigidBodyCollideHelperDeadRange, PushesSmallRandomForcesToTheEdges) {
    const DeadRangeCase& c = GetParam();
    helper->minDeadRange = Vec3(-2);
    helper->maxDeadRange = Vec3(2);
    // Equal bounds leave the random draw a single possible value, which makes the result exact.
    helper->minForceValue = helper->maxForceValue = {c.value, 0, -c.value};
    helper->ApplyEventOnCollidedUtility(ball);
    helper->ApplyRandomForce();
    EXPECT_NEAR(body->Velocity().x, c.result, 1e-4f);
    // The same value must come out the same on z as on x, whatever the other axes hold.
    EXPECT_NEAR(helper->ApplyDeadRange({0, 0, -c.value}).z, helper->ApplyDeadRange(Vec3(-c.value)).x, 1e-6f);
}

// Inside the range, zero and below go to the lower edge and values above zero to the upper one:
// with edges at -2 and 2, 0 becomes -2 and 0.5 becomes 2. A value on an edge or beyond it is kept.
INSTANTIATE_TEST_SUITE_P(Table, RigidBodyCollideHelperDeadRange,
                         ::testing::Values(DeadRangeCase{"SmallNegativeToLowerEdge", -1, -2},
                                           DeadRangeCase{"ZeroToLowerEdge", 0, -2},
                                           DeadRangeCase{"SmallPositiveToUpperEdge", 0.5f, 2},
                                           DeadRangeCase{"AboveTheRangeStays", 3, 3},
                                           DeadRangeCase{"BelowTheRangeStays", -3, -3},
                                           DeadRangeCase{"AtTheUpperEdgeStays", 2, 2}),
                         test::CaseName());

TEST_F(RigidBodyCollideHelperTest, ForcesGoToTheRememberedUtility) {
    helper->ApplyEventOnCollidedUtility(ball);
    EXPECT_EQ(helper->collidedRigidBody.Get(), utility);
    // ApplyForce draws nothing at random: it pushes with minForceValue as it stands.
    helper->minForceValue = {4, 5, 6};
    helper->ApplyForce();
    EXPECT_TRUE(math::Equal(body->Velocity(), {4, 5, 6}));
    helper->NullifyAllForce();
    EXPECT_TRUE(math::Equal(body->Velocity(), Vec3(0)));
    // Clearing the forces leaves the gravity switch as it was.
    EXPECT_FALSE(body->useGravity);
    helper->SetGravity(true);
    EXPECT_TRUE(body->useGravity);
    helper->GetTransform().SetRotation(math::Euler(0, 90, 0));  // forward is +X
    body->useGravity = false;
    // With forward at {1, 0, 0} only the x part of {4, 5, 6} is left, giving {4, 0, 0}. The
    // velocity was cleared above, so nothing older is mixed in.
    helper->ApplyDirectionalForce();
    EXPECT_NEAR(body->Velocity().x, 4, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, 0, 1e-4f);
    EXPECT_NEAR(body->Velocity().z, 0, 1e-4f);
}

TEST_F(RigidBodyCollideHelperTest, AnObjectWithoutAUtilityIsAnErrorAndLeavesNothingToPush) {
    // The ball is remembered first, so that the failed lookups below have a target to drop.
    helper->ApplyEventOnCollidedUtility(ball);
    SceneObject& wall = MakeBox("Wall", {5, 0, 0});
    int collided = 0;
    helper->OnCollide.AddListener([&collided] { ++collided; });
    LogCapture log;
    helper->ApplyEventOnCollidedUtility(&wall);
    EXPECT_TRUE(log.Has(LogLevel::Error, "RigidBodyCollideHelper on Bumper: Wall has no RigidBodyUtility"));
    helper->ApplyEventOnCollidedUtility(nullptr);
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "RigidBodyCollideHelper on Bumper: no collided object to take a RigidBodyUtility from"));
    // OnCollide fires for both failed lookups as well, so a listener cannot take the call as proof
    // that a utility was found.
    EXPECT_EQ(collided, 2);
    helper->minForceValue = {4, 5, 6};
    // Without a remembered utility these four calls return quietly; the error count stays at the
    // two from the lookups.
    helper->ApplyForce();
    helper->ApplyJump();
    helper->ApplyTorque("1 1 1");
    helper->NullifyAllForce();
    EXPECT_TRUE(math::Equal(body->Velocity(), Vec3(0)));
    EXPECT_TRUE(math::Equal(body->AngularVelocity(), Vec3(0)));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// As a level wires it: the helper's OnCollide list calls its own ApplyJump by name.
TEST_F(RigidBodyCollideHelperTest, WiredOnCollideJumpsTheCollidedBall) {
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    RegisterMechanicsTypes(registry);
    // The method is found by its name in the registry, so the types are registered first. The
    // ASSERT stops the test here if the lookup fails, as nothing below could work then.
    ASSERT_TRUE(helper->OnCollide.AddPersistentListener(registry, *helper, "ApplyJump"));
    utility->jumpForce = {0, 3, 0};
    utility->jumpType = ForceMode::VelocityChange;
    int jumps = 0;
    utility->onJump.AddListener([&jumps] { ++jumps; });
    // The utility has to be remembered before OnCollide fires, because ApplyJump runs inside this
    // call and needs it as its target.
    helper->ApplyEventOnCollidedUtility(ball);
    EXPECT_EQ(jumps, 1);
    EXPECT_NEAR(body->Velocity().y, 3, 1e-4f);
}

}  // namespace
}  // namespace ck
