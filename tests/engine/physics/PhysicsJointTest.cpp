/*
 * Runs spring, fixed and character joints in a simulated world and checks the positions and
 * velocities they lead to. The tests build bodies with the fixture's helpers, configure a joint on
 * one of them, and then let Step advance the engine. Results the solver only approaches are
 * compared with ranges or tolerances, while values that nothing should disturb are compared
 * exactly. Some tests switch gravity off to isolate the joint, and others rely on it as the load
 * the joint must carry.
 */
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/CharacterJoint.h"
#include "casualkit/engine/physics/FixedJoint.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SpringJoint.h"
#include "casualkit/engine/scene/Engine.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ck {
namespace {

class PhysicsJoints : public test::PhysicsTest {};

TEST_F(PhysicsJoints, ASpringPullsItsBodyToWithinTheMaximumDistance) {
    SceneObject& weight = MakeBall("Weight", Vec3(10, 0, 0));
    weight.GetComponent<RigidBody>()->useGravity = false;
    auto& spring = weight.AddComponent<SpringJoint>();
    spring.autoConfigureConnectedAnchor = false;
    spring.connectedAnchor = Vec3(0);  // no connected body: a point in the world
    spring.minDistance = 7;
    // The ball starts 10 from the anchor, 2 beyond this maximum, so the spring pulls from the
    // first step.
    spring.maxDistance = 8;
    spring.spring = 10;
    spring.damper = 10;

    Step(5);
    EXPECT_TRUE(spring.IsActive());
    // Five steps are enough to show the direction of the pull. The resting distance is only
    // checked after 500 more.
    const float early = weight.GetTransform().Position().x;
    EXPECT_LT(early, 10);
    Step(500);
    const float distance = glm::length(weight.GetTransform().Position());
    EXPECT_LE(distance, 8.05f);
    EXPECT_GE(distance, 7);
    EXPECT_NEAR(weight.GetComponent<RigidBody>()->Velocity().x, 0, 0.05f);
}

TEST_F(PhysicsJoints, ASpringBetweenTwoBodiesPullsBothAndStopsWhenRemoved) {
    SceneObject& a = MakeBall("A", Vec3(-3, 0, 0));
    SceneObject& b = MakeBall("B", Vec3(3, 0, 0));
    a.GetComponent<RigidBody>()->useGravity = false;
    b.GetComponent<RigidBody>()->useGravity = false;
    auto& spring = a.AddComponent<SpringJoint>();
    spring.connectedBody = b.GetComponent<RigidBody>();
    spring.autoConfigureConnectedAnchor = false;
    // The balls start 6 apart, 4 more than allowed, so a must speed up towards +x and b towards
    // -x.
    spring.maxDistance = 2;
    spring.spring = 2;
    spring.damper = 2;
    Step(10);
    EXPECT_GT(a.GetComponent<RigidBody>()->Velocity().x, 0);
    EXPECT_LT(b.GetComponent<RigidBody>()->Velocity().x, 0);

    engine->Destroy(spring);
    Step();
    // Read after one step, so that the destroyed joint is out of the simulation before the
    // comparison starts. With gravity off, the velocity must then stay exactly equal.
    const Vec3 va = a.GetComponent<RigidBody>()->Velocity();
    Step(10);
    EXPECT_EQ(a.GetComponent<RigidBody>()->Velocity(), va);  // nothing pulls any more
}

TEST_F(PhysicsJoints, AFixedJointHoldsUntilItIsRemoved) {
    SceneObject& lamp = MakeBox("Lamp", Vec3(0, 5, 0), Vec3(0.5f), true);
    auto& joint = lamp.AddComponent<FixedJoint>();
    Step(50);
    EXPECT_NEAR(lamp.GetTransform().Position().y, 5, 0.01f);
    joint.SetEnabled(false);
    EXPECT_FALSE(joint.IsActive());
    // 25 steps of 0.02 s are half a second of free fall, about 1.2 m, which takes the lamp from 5
    // to below 4.
    Step(25);
    EXPECT_LT(lamp.GetTransform().Position().y, 4);
}

// Swings its object back and forth along x, relative to its parent, every physics tick.
class Wobble : public Component {
protected:
    void OnPhysicsTick() override {
        // At 0.3 radians a tick, a full swing takes about 21 ticks, so 150 steps cover some seven
        // swings.
        m_phase += 0.3f;
        GetTransform().SetLocalPosition(Vec3(0.3f * std::sin(m_phase), -0.5f, 0));
    }

private:
    float m_phase = 0;
};

TEST_F(PhysicsJoints, AJointKeepsItsHoldWhileTheBodysShapeChanges) {
    SceneObject& lamp = MakeBox("Lamp", Vec3(0, 5, 0), Vec3(0.5f), true);
    auto& spring = lamp.AddComponent<SpringJoint>();  // anchored where the lamp starts
    spring.spring = 50;
    spring.damper = 5;
    SceneObject& shade = engine->CreateObject("Shade");
    shade.GetTransform().SetParent(&lamp.GetTransform(), false);
    shade.AddComponent<BoxCollider>().size = Vec3(0.6f, 0.2f, 0.6f);
    shade.AddComponent<Wobble>();  // moves a collider of the body: its shape is rebuilt every step
    Step(150);
    // The anchor was configured from the lamp's starting position. Rebuilding the shape must not
    // compute it again from where the lamp hangs now.
    EXPECT_EQ(spring.connectedAnchor, Vec3(0, 5, 0));
    // It hangs below its anchor by the stretch that carries its weight, 9.81 N / 50 N/m.
    EXPECT_NEAR(lamp.GetTransform().Position().y, 5 - 9.81f / 50, 0.03f);
}

TEST_F(PhysicsJoints, ACharacterJointKeepsALimbOnItsAnchorAndWithinItsSwing) {
    SceneObject& arm = MakeBox("Arm", Vec3(1, 5, 0), Vec3(2, 0.2f, 0.2f), true);
    auto& joint = arm.AddComponent<CharacterJoint>();
    joint.anchor = Vec3(-1, 0, 0);  // the shoulder, at (0, 5, 0)
    joint.swing1Limit = 30;
    joint.swing2Limit = 30;
    Step(150);
    // The arm hangs from the shoulder but cannot swing down further than 30 degrees.
    const Transform& t = arm.GetTransform();
    EXPECT_NEAR(glm::length(t.TransformPoint(Vec3(-1, 0, 0)) - Vec3(0, 5, 0)), 0, 0.05f);
    const float droop = math::Angle(t.Right(), Vec3(1, 0, 0));
    // Gravity presses the arm against its 30 degree limit. The lower bound proves that it did
    // swing, and the upper one allows the limit to give a little.
    EXPECT_GT(droop, 20);
    EXPECT_LT(droop, 35);
}

}  // namespace
}  // namespace ck
