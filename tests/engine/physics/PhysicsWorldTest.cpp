/*
 * Checks how physics worlds relate to scenes and to time. The fixture creates one scene that
 * shares the default world and one with a world of its own. Frames advance the default world by
 * the fixed delta, while the other moves only when Simulate is called on it. The tests tell the
 * worlds apart by how far bodies fall, since speed after a fall is 9.81 times the simulated time.
 */
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/physics/Physics.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

class PhysicsWorlds : public test::PhysicsTest {
protected:
    PhysicsWorlds()
        : main(engine->Scenes().Create("Level")),
          simulator(engine->Scenes().Create("Simulator", LocalPhysicsMode::Physics3D)) {}

    // References to scenes created through the engine's scene manager. A test that unloads one
    // must not use its reference afterwards.
    Scene& main;
    Scene& simulator;
};

TEST_F(PhysicsWorlds, ASceneWithItsOwnWorldIsSteppedOnlyByHandAndSeesNothingElse) {
    MakeFloor(&main);
    SceneObject& real = MakeBall("Real", Vec3(0, 2, 0), 0.5f, true, &main);
    SceneObject& ghost = MakeBall("Ghost", Vec3(0, 2, 0), 0.5f, true, &simulator);
    PhysicsWorld& simWorld = Physics().WorldOf(simulator);
    EXPECT_NE(simWorld.Id(), World().Id());
    EXPECT_EQ(&Physics().WorldOf(main), &World());
    EXPECT_EQ(ghost.GetComponent<RigidBody>()->World(), &simWorld);

    Step(100);  // frames step the default world only
    EXPECT_NEAR(real.GetTransform().Position().y, 0.5f, 0.02f);
    // Exact equality is right here: a world that was never stepped leaves the position untouched.
    EXPECT_EQ(ghost.GetTransform().Position().y, 2);

    // Ten steps of 0.01 s make 0.1 s of fall, hence the speed of 0.981 checked below.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(simWorld.Simulate(0.01f));
    }
    EXPECT_NEAR(ghost.GetComponent<RigidBody>()->Velocity().y, -9.81f * 0.1f, 1e-3f);
    EXPECT_LT(ghost.GetTransform().Position().y, 2);
    for (int i = 0; i < 100; ++i) {
        simWorld.Simulate(0.02f);
    }
    EXPECT_LT(ghost.GetTransform().Position().y, -5);  // no floor in its world: it falls through
    EXPECT_NEAR(real.GetTransform().Position().y, 0.5f, 0.02f);

    // Queries stay in their world too.
    EXPECT_EQ(World().Raycast(Vec3(0, -6, 0), Vec3(0, 1, 0))->Object().Name(), "Floor");
    // The ghost has fallen for 2.1 s, to about y = -20. From y = 10 that is out of reach of a 15 m
    // ray, but not of an unlimited one.
    EXPECT_FALSE(simWorld.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 15));
    EXPECT_TRUE(simWorld.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0)));
}

TEST_F(PhysicsWorlds, AnObjectMovedIntoTheSceneTakesItsBodyAlong) {
    MakeFloor(&main);
    SceneObject& shot = MakeBall("Shot", Vec3(0, 3, 0), 0.2f, true, &main);
    auto& body = *shot.GetComponent<RigidBody>();
    EXPECT_EQ(body.World(), &World());
    engine->Scenes().MoveObjectToScene(shot, simulator);
    body.useGravity = false;
    // Set after the move, so the velocity acts in the new world: 10 m/s for 0.01 s gives the 0.1 m
    // expected below.
    body.SetVelocity(Vec3(10, 0, 0));
    PhysicsWorld& simWorld = Physics().WorldOf(simulator);
    EXPECT_EQ(body.World(), &simWorld);
    Step(10);
    EXPECT_EQ(shot.GetTransform().Position(), Vec3(0, 3, 0));
    simWorld.Simulate(0.01f);
    EXPECT_NEAR(shot.GetTransform().Position().x, 0.1f, 1e-4f);
    // The body has left the default world and is not registered in both.
    EXPECT_EQ(World().BodyCount(), 0u);
}

TEST_F(PhysicsWorlds, AutomaticSteppingCanBeSwitchedOffAndTheDefaultWorldSteppedByHand) {
    SceneObject& ball = MakeBall("Ball", Vec3(0, 10, 0), 0.5f, true, &main);
    Physics::SetAutoSimulation(false);
    Step(20);
    EXPECT_EQ(ball.GetTransform().Position().y, 10);
    // Stepping by hand works while automatic stepping is off, and it uses the given 0.1 s instead
    // of the fixed delta.
    EXPECT_TRUE(Physics::Simulate(0.1f));
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->Velocity().y, -0.981f, 1e-4f);
    Physics::SetAutoSimulation(true);
    // Switching back on does not catch up on the skipped frames. Just one fixed step of speed is
    // added.
    Step();
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->Velocity().y, -0.981f - 9.81f * kStep, 1e-4f);
}

TEST_F(PhysicsWorlds, ThePhysicsStepFollowsTheFixedDelta) {
    SceneObject& ball = MakeBall("Ball", Vec3(0, 10, 0), 0.5f, true, &main);
    Time::SetFixedDelta(0.04f);
    engine->Frame(0.04f);
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->Velocity().y, -9.81f * 0.04f, 1e-4f);
    Time::SetFixedDelta(0.02f);
    // The speeds add up over both steps: 0.04 s and then 0.02 s make the 0.06 s below.
    engine->Frame(0.02f);
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->Velocity().y, -9.81f * 0.06f, 1e-4f);
}

TEST_F(PhysicsWorlds, UnloadingTheSceneEndsItsWorld) {
    MakeBall("Ghost", Vec3(0), 0.5f, true, &simulator);
    // The id is kept instead of a reference, because it can still be looked up after the world is
    // gone and then gives null.
    const PhysicsWorldId id = Physics().WorldOf(simulator).Id();
    ASSERT_NE(Physics().World(id), nullptr);
    engine->Scenes().UnloadAsync(simulator);
    // The unload is asynchronous, and one step is enough to complete it.
    Step();
    EXPECT_EQ(Physics().World(id), nullptr);
    EXPECT_EQ(World().BodyCount(), 0u);
}

}  // namespace
}  // namespace ck
