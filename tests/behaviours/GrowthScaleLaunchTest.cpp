/*
 * Tests three components on a booted five-level game: one that grows and rises with physics time
 * while a game runs, one that steps or tweens another object's scale, and one that turns a drag
 * into a force on a rigid body. AddMover runs the set-up lambda while the object is still dormant,
 * so fields such as label, target and body are in place before the component first runs. Tests
 * then start the game where the behaviour depends on it, and advance the engine before reading
 * results. Arithmetic is covered by tables of cases, timing by longer scenarios.
 */
#include "behaviours/MoverFixture.h"
#include "casualkit/behaviours/ObjectGrow.h"
#include "casualkit/behaviours/ObjectLaunch.h"
#include "casualkit/behaviours/ObjectScaler.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/render/MeshPrimitives.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

class GrowthTest : public test::MoverTest {};

// Follows one pillar through its whole life: waiting, growing, stopping at the limit, reset,
// switched off, and game over. The steps build on each other, so moving one changes the scale that
// the later ones start from.
TEST_F(GrowthTest, GrowsAndRisesOneUnitASecondDuringTheGameUntilTheLimit) {
    Text& label = engine->CreateObject("Size").AddComponent<Text>();
    label.SetText("-");
    ObjectGrow& pillar = AddMover<ObjectGrow>([&](ObjectGrow& g) { g.currScaleText = &label; }, {0, 2, 0});
    engine->RunSeconds(0.5);
    EXPECT_EQ(pillar.GetTransform().LocalScale(), Vec3(1)) << "no growth before the game";
    EXPECT_EQ(label.GetText(), "0");
    EXPECT_EQ(pillar.startScale, Vec3(1));
    EXPECT_EQ(pillar.startPos, Vec3(0, 2, 0));

    StartGame();
    // Elapsed time is read from the physics clock instead of assumed to be 2, because growth
    // advances in fixed ticks and the run need not hold exactly two seconds of them.
    const double before = PhysicsTime();
    engine->RunSeconds(2);
    const float grown = static_cast<float>(PhysicsTime() - before);
    // At one unit a second, height and position both gain the elapsed time: after 2 s the scale
    // goes from 1 to 3 and y from 2 to 4.
    EXPECT_NEAR(pillar.GetTransform().LocalScale().y, 1 + grown, 1e-4f);
    EXPECT_EQ(pillar.GetTransform().LocalScale().x, 1);
    EXPECT_NEAR(pillar.GetTransform().Position().y, 2 + grown, 1e-4f);
    char expected[16];
    // The label shows the height with two decimals, so a scale of 3 reads "3.00".
    std::snprintf(expected, sizeof expected, "%.2f", pillar.GetTransform().LocalScale().y);
    EXPECT_EQ(label.GetText(), expected);

    engine->RunSeconds(14);  // past the limit of 15
    const float top = pillar.GetTransform().LocalScale().y;
    EXPECT_GE(top, 15);
    // A tick of 0.02 s adds 0.02 at this speed, so the last step may overshoot by that much; the
    // other 0.001 is for float rounding.
    EXPECT_LT(top, 15 + 0.021f) << "stops within one tick of the limit";
    engine->RunSeconds(1);
    EXPECT_EQ(pillar.GetTransform().LocalScale().y, top);

    pillar.ResetScale();
    EXPECT_EQ(pillar.GetTransform().LocalScale(), Vec3(1));
    EXPECT_EQ(pillar.GetTransform().Position(), Vec3(0, 2, 0));
    engine->RunSeconds(0.5);
    // Half a second should give about 1.5; 1.4 leaves room for a few ticks falling outside the
    // run.
    EXPECT_GT(pillar.GetTransform().LocalScale().y, 1.4f) << "grows again after a reset";

    pillar.SetCanGrow(false);
    const Vec3 held = pillar.GetTransform().LocalScale();
    engine->RunSeconds(0.5);
    EXPECT_EQ(pillar.GetTransform().LocalScale(), held);
    // Growth is allowed again but no frame runs before the game ends, so only the end of the game
    // can be what holds the scale in the second half second.
    pillar.SetCanGrow(true);
    EndGame();
    engine->RunSeconds(0.5);
    EXPECT_EQ(pillar.GetTransform().LocalScale(), held) << "no growth after the game";
}

// A height of 20 is already past the limit of 15, so neither the scale nor the position moves
// during the game. AdjustScale then changes the local position and leaves the scale alone,
// whatever its name suggests.
TEST_F(GrowthTest, ALimitReachedAtTheStartMeansNoGrowthAndAdjustScaleMovesOnly) {
    ObjectGrow& tall = AddMover<ObjectGrow>([](ObjectGrow& g) {
        g.GetTransform().SetLocalScale({1, 20, 1});
    });
    StartGame();
    engine->RunSeconds(1);
    EXPECT_EQ(tall.GetTransform().LocalScale(), Vec3(1, 20, 1));
    EXPECT_EQ(tall.GetTransform().Position(), Vec3(0));
    tall.AdjustScale({0, -3, 1});
    EXPECT_EQ(tall.GetTransform().LocalPosition(), Vec3(0, -3, 1));
    EXPECT_EQ(tall.GetTransform().LocalScale(), Vec3(1, 20, 1));
}

// The cube is one unit high, so a y scale of 2.5 is also the rendered height. Without a renderer
// the call logs an error naming the object instead of a size.
TEST_F(GrowthTest, LogSizeWritesTheRenderedHeightAsAnError) {
    LogCapture logs;
    ObjectGrow& grow = AddMover<ObjectGrow>([](ObjectGrow& g) {
        g.GetTransform().SetLocalScale({1, 2.5f, 1});
        g.GetObject().AddComponent<MeshRenderer>().mesh = MeshPrimitives::Cube();
    });
    grow.LogSize();
    EXPECT_TRUE(logs.Has(LogLevel::Error, "2.5"));
    ObjectGrow& bare = AddMover<ObjectGrow>({}, {}, "Bare");
    bare.LogSize();
    EXPECT_TRUE(logs.Has(LogLevel::Error, "ObjectGrow: Bare has no renderer to measure"));
}

// One scaler step each, from a scale of 7.5 with the default bounds [0, 8].
struct ScaleCase {
    const char* name;
    std::string step;  // the text form, or a single number for the float form
    // Chooses the overload: true parses the step as one float for all three axes, false passes the
    // text with a number for each axis.
    bool asFloat;
    Vec3 expected;
    // Expected events in firing order; "changed" comes before "up" or "down".
    std::vector<std::string> events;
};

class ObjectScalerSteps : public test::MoverTest, public ::testing::WithParamInterface<ScaleCase> {};

// The direction event follows the sign of the requested x step, not the change that results. A
// step with x at 0 still reports "changed" but neither direction, even when y grows.
TEST_P(ObjectScalerSteps, ClampsEachAxisAndReportsTheStepByTheSignOfItsX) {
    const ScaleCase& c = GetParam();
    SceneObject& balloon = engine->CreateObject("Balloon");
    balloon.GetTransform().SetLocalScale(Vec3(7.5f));
    ObjectScaler& scaler = AddMover<ObjectScaler>([&](ObjectScaler& s) { s.objToScale = &balloon; });
    std::vector<std::string> events;
    scaler.onScaleChanged.AddListener([&] { events.emplace_back("changed"); });
    scaler.onScaleUp.AddListener([&] { events.emplace_back("up"); });
    scaler.onScaleDown.AddListener([&] { events.emplace_back("down"); });
    if (c.asFloat) {
        scaler.ScaleObject(std::stof(c.step));
    } else {
        scaler.ScaleObject(c.step);
    }
    EXPECT_EQ(balloon.GetTransform().LocalScale(), c.expected);
    EXPECT_EQ(events, c.events);
}

// From 7.5, a step of 1 gives 8.5 and is cut to 8, while -10 gives -2.5 and is raised to 0. In the
// last row x rises to 7.75 and y falls to 0, yet the event is "up" because only x is looked at.
INSTANTIATE_TEST_SUITE_P(
    Steps, ObjectScalerSteps,
    ::testing::Values(
        ScaleCase{"OneUpHitsTheMaximum", "1", true, Vec3(8), {"changed", "up"}},
        ScaleCase{"HalfDown", "-0.5", true, Vec3(7), {"changed", "down"}},
        ScaleCase{"OnlyYCountsAsNeither", "0 1 0", false, {7.5f, 8, 7.5f}, {"changed"}},
        ScaleCase{"FarDownHitsTheMinimum", "-10 -0.5 -10", false, {0, 7, 0}, {"changed", "down"}},
        ScaleCase{"XUpWhileYGoesDown", "0.25 -20 0", false, {7.75f, 0, 7.5f}, {"changed", "up"}}),
    test::CaseName{});

TEST_F(GrowthTest, ScalerWithoutATargetOrASpeedLogsAndChangesNothing) {
    LogCapture logs;
    SceneObject& box = engine->CreateObject("Box");
    ObjectScaler& lost = AddMover<ObjectScaler>({}, {}, "LostScaler");
    int changed = 0;
    lost.onScaleChanged.AddListener([&] { ++changed; });
    lost.ScaleObject(1.f);
    lost.ScaleToTargetZero(2);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "ObjectScaler: objToScale of LostScaler is not set"));
    EXPECT_EQ(changed, 0);

    ObjectScaler& press = AddMover<ObjectScaler>([&](ObjectScaler& s) { s.objToScale = &box; }, {}, "Press");
    // A speed of 0 is refused with an error, and the half second that follows shows that no tween
    // was left running.
    press.ScaleToTargetZero(0);
    EXPECT_TRUE(
        logs.Has(LogLevel::Error, "ObjectScaler: ScaleToTargetZero on Press needs a speed above 0, got 0"));
    engine->RunSeconds(0.5);
    EXPECT_EQ(box.GetTransform().LocalScale(), Vec3(1));

    press.ScaleToTargetZero(100);  // 0.5 seconds
    // This is halfway through the tween, so y must lie strictly between its ends. The next 0.3 s
    // brings the total to 0.55 s, past the end, where only y has gone to 0.
    engine->RunSeconds(0.25);
    EXPECT_GT(box.GetTransform().LocalScale().y, 0);
    EXPECT_LT(box.GetTransform().LocalScale().y, 1);
    engine->RunSeconds(0.3);
    EXPECT_EQ(box.GetTransform().LocalScale(), Vec3(1, 0, 1));
}

// A crate on a kinematic body, resting 1 m above the ground, thrown by a drag.
class LaunchTest : public test::MoverTest {
protected:
    ObjectLaunch& MakeLauncher() {
        return AddMover<ObjectLaunch>(
            [](ObjectLaunch& l) {
                // The body is added during set-up so that objRigidBody is assigned before the
                // launcher wakes. It starts kinematic, which keeps the crate hanging in place
                // until a launch.
                RigidBody& body = l.GetObject().AddComponent<RigidBody>();
                body.isKinematic = true;
                l.GetObject().AddComponent<BoxCollider>();
                l.objRigidBody = &body;
            },
            {0, 1, 0}, "Crate");
    }
};

struct ForceCase {
    const char* name;
    Vec3 drag;
    Vec3 multiplier;
    Vec3 force;
};

class LaunchForces : public LaunchTest, public ::testing::WithParamInterface<ForceCase> {};

// Each axis is the negated drag times its multiplier, held within -1000 and 1000, with z computed
// from the drag's y. The listener must receive exactly one report, equal to the stored force.
TEST_P(LaunchForces, TheDragBecomesABoundedForceWithZFromTheDragsY) {
    const ForceCase& c = GetParam();
    ObjectLaunch& launch = MakeLauncher();
    launch.launchMultiplier = c.multiplier;
    std::vector<Vec3> reported;
    launch.updateLaunchForce.AddListener([&](Vec3 f) { reported.push_back(f); });
    launch.SetLaunchForce(c.drag);
    EXPECT_EQ(launch.newLaunchForce, c.force);
    EXPECT_EQ(reported, std::vector<Vec3>{c.force});
}

// For a drag of (0.1, -0.2) with multipliers (100, 200, 300) the force is (-10, 40, 60), z being
// 0.2 x 300. A drag of (3, 4) gives -1500 and -2000, both raised to -1000.
INSTANTIATE_TEST_SUITE_P(
    Drags, LaunchForces,
    ::testing::Values(ForceCase{"DownAndRightClampsUpAndForward", {1, -2, 0}, Vec3(500), {-500, 1000, 1000}},
                      ForceCase{"SmallDragWithinTheBounds", {-0.5f, -1, 0}, Vec3(500), {250, 500, 500}},
                      ForceCase{"TheDragsZIsUnused", {0, 0, 7}, Vec3(500), Vec3(0)},
                      ForceCase{"ClampedBelowToo", {3, 4, 0}, Vec3(500), Vec3(-1000)},
                      ForceCase{"OwnMultipliers", {0.1f, -0.2f, 0}, {100, 200, 300}, {-10, 40, 60}}),
    test::CaseName{});

TEST_F(LaunchTest, ALaunchThrowsTheBodyOnceInRealPhysicsAndARestartFreezesItBack) {
    ObjectLaunch& launch = MakeLauncher();
    RigidBody& body = *launch.objRigidBody;
    engine->RunSeconds(0.5);
    EXPECT_EQ(launch.GetTransform().Position(), Vec3(0, 1, 0)) << "a kinematic body waits";
    EXPECT_EQ(launch.startPos, Vec3(0, 1, 0));

    launch.SetLaunchForce({0, -1, 0});  // (0, 500, 500) N on 1 kg
    launch.LaunchObject();
    EXPECT_TRUE(launch.isLaunched);
    EXPECT_FALSE(body.isKinematic);
    engine->RunFrames(2);  // the physics tick that applies the force
    const Vec3 velocity = body.Velocity();
    // One step of 500 N on 1 kg is 500 x 0.02 = 10 m/s, less what gravity took since.
    EXPECT_NEAR(velocity.z, 10, 0.5f);
    // The tolerance is wider on y than on z because gravity pulls along y.
    EXPECT_NEAR(velocity.y, 10, 1);
    EXPECT_NEAR(velocity.x, 0, 1e-3f);

    launch.LaunchObject();  // a second launch does nothing
    engine->RunFrames(2);
    // A second push would add about another 10 m/s along z, far beyond the 0.01 allowed here.
    EXPECT_LT(body.Velocity().z, velocity.z + 0.01f);

    engine->RunSeconds(0.5);
    EXPECT_GT(launch.GetTransform().Position().z, 3);
    launch.RestartObject();
    EXPECT_EQ(launch.GetTransform().Position(), Vec3(0, 1, 0));
    EXPECT_TRUE(body.isKinematic);
    EXPECT_EQ(launch.newLaunchForce, Vec3(0));
    EXPECT_TRUE(launch.isLaunched) << "a restart does not re-arm";
    // Time runs on after the restart to show that no speed left from the throw moves the crate
    // again.
    engine->RunSeconds(0.5);
    EXPECT_NEAR(glm::distance(launch.GetTransform().Position(), Vec3(0, 1, 0)), 0, 1e-4f);
    launch.SetLaunchForce({0, -1, 0});
    launch.LaunchObject();
    EXPECT_TRUE(body.isKinematic) << "still not thrown again";
}

// With objRigidBody unset all three calls must return quietly, and isLaunched stays false although
// a force was set.
TEST_F(LaunchTest, WithoutABodyNothingIsThrown) {
    ObjectLaunch& launch = AddMover<ObjectLaunch>();
    launch.SetLaunchForce({0, -1, 0});
    launch.LaunchObject();
    launch.RestartObject();
    EXPECT_FALSE(launch.isLaunched);
}

}  // namespace
}  // namespace ck
