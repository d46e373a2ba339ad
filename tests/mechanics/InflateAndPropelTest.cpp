/*
 * Checks three components that move objects on each physics tick: one scales an object and raises
 * its own along with it, one flies forward until its life time ends, and one turns an object along
 * a body's velocity. Values read at activation are set while the object is switched off, then the
 * engine is stepped and the transforms are read back. The error cases run several steps and expect
 * a single message, so a component must not report the same problem on every tick.
 */
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/mechanics/Inflate.h"
#include "casualkit/mechanics/PropelForward.h"
#include "casualkit/mechanics/RotateToVelocity.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

// A pump at Y = 1 with maxHeight 2 (highestHeight 3), scaling a balloon between 1 and 3 at 1 a second.
struct InflateCase {
    const char* name;
    float startScale;
    bool inflating;
    float scale;  // after one physics tick
    float y;
};

class InflateTable : public test::PhysicsTest, public ::testing::WithParamInterface<InflateCase> {};

// One tick changes the scale by 1 * 0.02. The height is highestHeight * t, where t = (scale - min)
// / (max - min) uses the scale before it is clamped. From 1.98 the scale becomes 2, t is 0.5 and y
// is 1.5.
TEST_P(InflateTable, LiftsThePumpByTheUnclampedScale) {
    const InflateCase& c = GetParam();
    SceneObject& balloon = engine->CreateObject("Balloon");
    balloon.GetTransform().SetLocalScale(Vec3(c.startScale));
    SceneObject& pump = engine->CreateObject("Pump");
    // X and Z are not zero, so the last two checks would notice a pump that is moved on more than
    // its Y axis.
    pump.GetTransform().SetPosition({4, 1, 5});
    // highestHeight is already expected before the first step, as the start height 1 plus
    // maxHeight 2, so maxHeight and the position must be in place before activation.
    pump.SetActive(false);
    auto& inflate = pump.AddComponent<Inflate>();
    inflate.objToScale = &balloon;
    inflate.minScale = Vec3(1);
    inflate.maxScale = Vec3(3);
    inflate.inflateRate = Vec3(1);
    inflate.deflateRate = Vec3(1);
    inflate.maxHeight = 2;
    inflate.isInflating = c.inflating;
    pump.SetActive(true);
    EXPECT_FLOAT_EQ(inflate.highestHeight, 3);
    Step();
    EXPECT_NEAR(balloon.GetTransform().LocalScale().x, c.scale, 1e-4);
    const Vec3 p = pump.GetTransform().Position();
    EXPECT_NEAR(p.y, c.y, 1e-3);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.z, 5);
}

// The last two rows show the clamp acting on the scale alone. At 3 the raw scale is 3.02, t is
// 1.01 and y is 3.03 while the balloon stays at 3; at 1 it is 0.98, t is -0.01 and y is -0.03.
INSTANTIATE_TEST_SUITE_P(Table, InflateTable,
                         ::testing::Values(InflateCase{"Halfway", 1.98f, true, 2, 1.5f},
                                           InflateCase{"AtTheMinimumOnTheGround", 1.02f, false, 1, 0},
                                           InflateCase{"KeepsInflatingAtTheMaximum", 3, true, 3, 3.03f},
                                           InflateCase{"DeflatingBelowTheMinimum", 1, false, 1, -0.03f}),
                         test::CaseName());

// No object to scale, or no range to take t from: one error, the pump stays where it is.
struct InflateErrorCase {
    const char* name;
    bool withBalloon;
    // With equal bounds max - min is zero and t has no value, so the height cannot be worked out.
    Vec3 maxScale;
    const char* message;
};

class InflateErrors : public test::PhysicsTest, public ::testing::WithParamInterface<InflateErrorCase> {};

TEST_P(InflateErrors, LogOnceAndKeepTheHeight) {
    const InflateErrorCase& c = GetParam();
    SceneObject& balloon = engine->CreateObject("Balloon");
    SceneObject& pump = engine->CreateObject("Pump");
    pump.GetTransform().SetPosition({0, 1, 0});
    auto& inflate = pump.AddComponent<Inflate>();
    inflate.objToScale = c.withBalloon ? &balloon : nullptr;
    inflate.maxScale = c.maxScale;
    inflate.isInflating = true;
    inflate.inflateRate = Vec3(1);
    LogCapture log;
    // Both faults last through all three ticks, so a count of one shows that the report is not
    // repeated.
    Step(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, c.message));
    EXPECT_EQ(pump.GetTransform().Position().y, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InflateErrors,
    ::testing::Values(InflateErrorCase{"NoObject", false, Vec3(3),
                                       "Inflate on Pump: objToScale is not set; nothing grows"},
                      InflateErrorCase{"EqualBounds", true, Vec3(1),
                                       "Inflate on Pump: minScale and maxScale are equal; the height stays"}),
    test::CaseName());

using PropelForwardTest = test::PhysicsTest;

TEST_F(PropelForwardTest, FliesAlongItsFacingUntilItsLifeTimeIsOver) {
    SceneObject& dart = engine->CreateObject("Dart");
    dart.GetTransform().SetForward({1, 0, 0});
    // Speed and life time are set before the component first becomes active.
    dart.SetActive(false);
    auto& propel = dart.AddComponent<PropelForward>();
    propel.speed = 10;
    propel.lifeTime = 1;
    dart.SetActive(true);
    // The Ref reads null once the object is destroyed, while the plain reference dart would
    // dangle.
    Ref<SceneObject> alive(dart);
    // 45 steps are 0.9 s, inside the life time of 1 s, and carry the dart 9 units. The next 10
    // steps bring the total to 1.1 s, past its end.
    Step(45);
    // This has to be an ASSERT, because the lines below use dart and must not run if it is gone.
    ASSERT_NE(alive.Get(), nullptr);
    EXPECT_NEAR(dart.GetTransform().Position().x, 10 * 45 * kStep, 1e-3);
    EXPECT_NEAR(dart.GetTransform().Position().z, 0, 1e-4);
    Step(10);
    EXPECT_EQ(alive.Get(), nullptr);
}

// An arrow object follows a ball's flight; a ball at rest leaves it as it is.
struct FacingCase {
    const char* name;
    Vec3 velocity;
    Vec3 forward;
};

class RotateToVelocityTable : public test::PhysicsTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(RotateToVelocityTable, FacesAlongTheVelocity) {
    const FacingCase& c = GetParam();
    SceneObject& ball = MakeBall("Ball", Vec3(0));
    auto& body = *ball.GetComponent<RigidBody>();
    // Gravity would add a downward part to the velocity and tilt the expected facing.
    body.useGravity = false;
    body.SetVelocity(c.velocity);
    SceneObject& arrow = engine->CreateObject("Arrow");
    // The start facing differs from both moving rows, so they prove a turn, while the row at rest
    // proves that nothing was written.
    arrow.GetTransform().SetForward({0, 0, -1});
    arrow.AddComponent<RotateToVelocity>().myRigidbody = &body;
    Step(2);
    const Vec3 f = arrow.GetTransform().Forward();
    EXPECT_NEAR(f.x, c.forward.x, 1e-4);
    EXPECT_NEAR(f.y, c.forward.y, 1e-4);
    EXPECT_NEAR(f.z, c.forward.z, 1e-4);
}

// {3, 0, 4} has length 5 and gives {0.6, 0, 0.8}. A zero velocity has no direction to normalize,
// so it must leave the facing alone.
INSTANTIATE_TEST_SUITE_P(Table, RotateToVelocityTable,
                         ::testing::Values(FacingCase{"Sideways", {-5, 0, 0}, {-1, 0, 0}},
                                           FacingCase{"Diagonal", {3, 0, 4}, {0.6f, 0, 0.8f}},
                                           FacingCase{"AtRestKeepsItsFacing", {0, 0, 0}, {0, 0, -1}}),
                         test::CaseName());

using RotateToVelocityTest = test::PhysicsTest;

TEST_F(RotateToVelocityTest, WithoutABodyLogsOnce) {
    SceneObject& arrow = engine->CreateObject("Arrow");
    arrow.AddComponent<RotateToVelocity>();
    LogCapture log;
    Step(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "RotateToVelocity on Arrow: myRigidbody is not set; the object keeps its facing"));
}

}  // namespace
}  // namespace ck
