/*
 * Checks how a force is drawn from a per-axis range, clamped, passed to a linked twin, and put to
 * work by a wind. The fixture builds each force on a switched-off object, and the tests then set
 * forces by hand so that the random draw cannot affect the result. The wind cases follow the value
 * onward, first into a wind zone's direction and strength, then into bodies that enter a trigger.
 */
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/render/WindZone.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/mechanics/GlobalForce.h"
#include "casualkit/mechanics/Wind.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

class GlobalForceTest : public test::PhysicsTest {
protected:
    // The draw happens when the object first becomes active, so the bounds are written while it is
    // off; on an active object the draw could come from the default range. T selects the
    // component, so Wind shares the same setup.
    template <class T = GlobalForce>
    T& Force(const char* name, const Vec3& low, const Vec3& high) {
        SceneObject& object = engine->CreateObject(name);
        object.SetActive(false);  // created with its range set
        auto& force = object.AddComponent<T>();
        force.minForce = low;
        force.maxForce = high;
        object.SetActive(true);
        return force;
    }
};

TEST_F(GlobalForceTest, DrawsItsForceWithinTheRangeAtFirstActivation) {
    // The y bounds are equal, so the draw has one possible result there and can be checked
    // exactly; x and z may land on either bound.
    GlobalForce& force = Force("Wind", {-1, 2, 3}, {1, 2, 5});
    EXPECT_GE(force.CurrForce().x, -1);
    EXPECT_LE(force.CurrForce().x, 1);
    EXPECT_EQ(force.CurrForce().y, 2);
    EXPECT_GE(force.CurrForce().z, 3);
    EXPECT_LE(force.CurrForce().z, 5);
}

// A new force is clamped per axis; the twin gets the clamped value.
struct ClampCase {
    const char* name;
    Vec3 set;
    Vec3 kept;
};

class GlobalForceClamp : public GlobalForceTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(GlobalForceClamp, KeepsTheForceInRangeForItselfAndItsTwin) {
    const ClampCase& c = GetParam();
    GlobalForce& force = Force("Wind", {-2, 0, 1}, {2, 4, 3});
    // The twin's range is wider than the values set below, so its own clamping would change
    // nothing. If it reads {2, 4, 3} after {5, 9, 3} was set, it was handed the clamped force and
    // not the raw one.
    GlobalForce& twin = Force("WindTwin", {-10, -10, -10}, {10, 10, 10});
    force.SetPhysSceneDupe(&twin);
    force.SetNewCurrForce(c.set);
    EXPECT_EQ(force.CurrForce(), c.kept);
    EXPECT_EQ(twin.CurrForce(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Table, GlobalForceClamp,
                         ::testing::Values(ClampCase{"Within", {1, 2, 2}, {1, 2, 2}},
                                           ClampCase{"AboveMax", {5, 9, 3}, {2, 4, 3}},
                                           ClampCase{"BelowMin", {-5, -1, 0}, {-2, 0, 1}}),
                         test::CaseName());

TEST_F(GlobalForceTest, ATwinLeadingBackIsLeftAloneWithAnError) {
    GlobalForce& force = Force("Wind", Vec3(0), Vec3(10));
    GlobalForce& twin = Force("WindTwin", Vec3(0), Vec3(10));
    force.SetPhysSceneDupe(&twin);
    // This closes a loop of two. The change runs from force to twin and must stop there, because
    // force is still being changed; without that stop the two would update each other endlessly.
    twin.SetPhysSceneDupe(&force);
    LogCapture log;
    force.SetNewCurrForce({4, 5, 6});
    EXPECT_EQ(twin.CurrForce(), Vec3(4, 5, 6));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "GlobalForce on WindTwin: physSceneDupe Wind leads back to a force being "
                        "changed; it is not updated"));
    // The shortest loop is a force that is its own twin.
    twin.SetPhysSceneDupe(&twin);
    twin.SetNewCurrForce({1, 1, 1});
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "GlobalForce on WindTwin: physSceneDupe WindTwin leads back to a force "
                        "being changed; it is not updated"));
}

// The wind zone turns along the force; its strength is |force| / |maxForce| × maxParticleIntensity.
TEST_F(GlobalForceTest, WindDrivesItsWindZone) {
    WindZone& zone = engine->CreateObject("Zone").AddComponent<WindZone>();
    // The maximum has length 10 and the force {3, 0, 4} length 5, so the strength is half of 20,
    // which is 10, and the direction is {0.6, 0, 0.8}.
    Wind& wind = Force<Wind>("Wind", Vec3(-10), {6, 0, 8});
    wind.windZone = &zone;
    wind.SetNewCurrForce({3, 0, 4});
    EXPECT_NEAR(zone.windMain, 0.5f * 20, 1e-4);
    const Vec3 along = zone.GetTransform().Forward();
    EXPECT_NEAR(along.x, 0.6f, 1e-4);
    EXPECT_NEAR(along.z, 0.8f, 1e-4);

    wind.maxForce = Vec3(0);  // no divisor: the strength stays
    wind.minForce = Vec3(0);
    LogCapture log;
    wind.SetNewCurrForce({1, 1, 1});
    EXPECT_NEAR(zone.windMain, 10, 1e-4);
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "Wind on Wind: maxForce is zero; the wind zone's strength stays at 10"));
}

// A localized wind gives the bodies of its tags entering its trigger its force once.
struct GustCase {
    const char* name;
    bool localized;
    const char* tag;
    float velocityX;  // after the entering step and one more
};

class WindGust : public GlobalForceTest, public ::testing::WithParamInterface<GustCase> {};

TEST_P(WindGust, PushesTaggedBodiesEnteringItsTrigger) {
    const GustCase& c = GetParam();
    Wind& wind = Force<Wind>("Wind", Vec3(0), {50, 0, 0});
    wind.isLocalized = c.localized;
    wind.targetTags = {"Player", "Ball"};
    // Activation drew some x between 0 and 50; setting the maximum makes the expected speed exact.
    wind.SetNewCurrForce({50, 0, 0});
    wind.GetObject().AddComponent<BoxCollider>().isTrigger = true;
    SceneObject& ball = MakeBall("Ball", {0, 20, 0});
    ball.SetTag(c.tag);
    auto& body = *ball.GetComponent<RigidBody>();
    body.useGravity = false;
    // One step with the ball outside, held at its height by the missing gravity, makes the move to
    // the origin an entry.
    Step();
    ball.GetTransform().SetPosition(Vec3(0));
    // A push repeated in later steps would add another 1 m/s each time, so a speed of 1 shows that
    // it is given on entry alone.
    Step(3);
    EXPECT_NEAR(body.Velocity().x, c.velocityX, 1e-4);  // 50 N over one step for 1 kg: 1 m/s
}

INSTANTIATE_TEST_SUITE_P(Table, WindGust,
                         ::testing::Values(GustCase{"TaggedOnce", true, "Ball", 1},
                                           GustCase{"OtherTag", true, "Rock", 0},
                                           GustCase{"NotLocalized", false, "Ball", 0}),
                         test::CaseName());

}  // namespace
}  // namespace ck
