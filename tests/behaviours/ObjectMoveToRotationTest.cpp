/*
 * Drives a mover that turns towards a stored target while it travels along its facing, then checks
 * its heading, distance, speed and error text after simulated time. AddBoat builds the mover that
 * steers about Y, while the lock tests build their own so that they can choose the held axes and
 * whether a body carries the rotation. SetRotation and SetRotationByIncrement store a target that
 * later ticks approach, whereas ForceRotation changes the angles at once. Tests that measure
 * motion over time compare it with the elapsed physics time, not with the seconds asked for.
 */
#include "behaviours/MoverFixture.h"
#include "casualkit/behaviours/ObjectMoveToRotation.h"
#include "casualkit/behaviours/ObjectReferenceAlign.h"
#include "casualkit/behaviours/ObjectRotUtility.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/platform/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ck {
namespace {

using test::CaseName;

// A boat that steers about Y only (X and Z locked at 0) and sails along its facing at 3 units a second.
class ObjectMoveToRotationTest : public test::MoverTest {
protected:
    // The extra setup runs after the common settings, so a test can override them: the body
    // aligner test replaces the speed of 3 with 5 this way. An empty function means the defaults
    // are enough, and it has to be tested because calling an empty std::function throws.
    ObjectMoveToRotation& AddBoat(const std::function<void(ObjectMoveToRotation&)>& more = {}) {
        return AddMover<ObjectMoveToRotation>(
            [&more](ObjectMoveToRotation& m) {
                // The x component is the forward speed along the facing, not a speed along world
                // X. A boat with no rotation therefore sails along +Z.
                m.moveSpeed = {3, 0, 0};
                m.lockRotX = true;
                m.lockRotZ = true;
                if (more) {
                    more(m);
                }
            },
            Vec3(0), "Boat");
    }
};

TEST_F(ObjectMoveToRotationTest, WithoutATargetItSailsStraightAlongItsFacing) {
    ObjectMoveToRotation& boat = AddBoat();
    boat.ForceRotation(90);  // facing +X
    StartGame();
    const double started = PhysicsTime();
    engine->RunSeconds(1);
    // The physics clock is read on both sides of the run because the simulated second need not
    // hold exactly one second of whole ticks. With a full second elapsed the boat is 3 units along
    // +X.
    const float sailed = static_cast<float>(3 * (PhysicsTime() - started));
    EXPECT_NEAR(boat.GetTransform().Position().x, sailed, 1e-3f);
    EXPECT_NEAR(boat.GetTransform().Position().z, 0, 1e-3f);
    EXPECT_NEAR(boat.GetTransform().EulerAngles().y, 90, 1e-3f);
}

TEST_F(ObjectMoveToRotationTest, TurnsTowardsItsTargetAtItsRotationSpeed) {
    ObjectMoveToRotation& boat = AddBoat([](ObjectMoveToRotation& m) { m.rotationSpeed = 90; });
    // The target is set before the game starts and has to survive the start, since no later call
    // sets it again.
    boat.SetRotation(90);
    EXPECT_NEAR(math::Angle(boat.targetQuaternion, math::Euler(0, 90, 0)), 0, 1e-2f);
    StartGame();
    const double started = PhysicsTime();
    engine->RunSeconds(0.5);
    // The boat starts unrotated, so its angle from identity is the amount turned so far: about 45
    // degrees after half a second at 90 degrees a second.
    EXPECT_NEAR(math::Angle(boat.GetTransform().Rotation(), math::kIdentity), 90 * (PhysicsTime() - started),
                1e-2);
    // The turn needs one second in all, so this run goes half a second past its end and shows that
    // the boat stops at 90 degrees without overshooting.
    engine->RunSeconds(1);
    EXPECT_NEAR(boat.GetTransform().EulerAngles().y, 90, 1e-2f);
}

// A lock that clamps a quaternion component leaves the rotation off unit length; it is normalised
// before it reaches the object or its body, so the object is never scaled and the locked component
// stays inside its limits on every tick.
struct LockCase {
    const char* name;
    bool useRigidBody;
};

// Each test here runs once with the rotation placed on the object directly and once through a
// kinematic body, as both routes must receive a normalised rotation.
class MoveToRotationLock : public test::MoverTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(MoveToRotationLock, ClampedRotationsStayUnitLength) {
    const bool useBody = GetParam().useRigidBody;
    ObjectMoveToRotation& mover = AddMover<ObjectMoveToRotation>([useBody](ObjectMoveToRotation& m) {
        m.moveSpeed = {1, 0, 0};
        m.rotationSpeed = 360;
        m.lockRotY = true;  // yLimits (0, 0)
        if (useBody) {
            RigidBody& body = m.GetObject().AddComponent<RigidBody>();
            body.isKinematic = true;
            // The pointer and the switch are set together: useRigidBody chooses the body route and
            // rigidBody names the body that it drives.
            m.rigidBody = &body;
            m.useRigidBody = true;
        }
    });
    // Euler (90, 0, 90): a y component of -0.5 before the lock clamps it to 0.
    mover.SetRotation(90);
    // The stored target still holds the unclamped value; the lock acts when the rotation is
    // applied. The components are 0.5, 0.5, -0.5 and 0.5 for w, x, y and z. Clamping y to 0 leaves
    // a length of about 0.866, so normalising raises the other three to about 0.577.
    ASSERT_NEAR(mover.targetQuaternion.y, -0.5f, 1e-4f);
    StartGame();
    // Every frame is checked, not just the last, because the part-way rotations of the turn are
    // clamped too and could be off unit length even when the final one is right.
    for (int frame = 0; frame < 60; ++frame) {
        engine->RunFrames(1);
        const Quat q = mover.GetTransform().Rotation();
        ASSERT_NEAR(glm::length(q), 1, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(q.y, 0, 1e-4f) << "frame " << frame;
        const Vec3 scale = mover.GetTransform().LossyScale();
        // An unscaled object has a scale of (1, 1, 1), whose length is the square root of 3. A
        // rotation that was not of unit length would show up here as a stretched or shrunken
        // object.
        ASSERT_NEAR(glm::length(scale), std::sqrt(3.f), 1e-3f) << "frame " << frame;
    }
    // Holding the object at identity would pass the checks above, so this one proves that it
    // turned. The clamped target is about 109 degrees from identity, well beyond 30.
    EXPECT_GT(math::Angle(mover.GetTransform().Rotation(), math::kIdentity), 30);  // it did turn
}

// Half a turn about Y has w = 0; a Y lock at (0, 0) then clamps away the only other component and
// leaves no rotation at all. The turn is skipped instead of giving the object a NaN rotation.
TEST_P(MoveToRotationLock, ARotationClampedToNothingIsNotApplied) {
    const bool useBody = GetParam().useRigidBody;
    ObjectMoveToRotation& mover = AddMover<ObjectMoveToRotation>([useBody](ObjectMoveToRotation& m) {
        m.rotationSpeed = 100000;  // reaches its target in one tick
        m.lockRotX = true;
        m.lockRotZ = true;
        if (useBody) {
            RigidBody& body = m.GetObject().AddComponent<RigidBody>();
            body.isKinematic = true;
            m.rigidBody = &body;
            m.useRigidBody = true;
        }
    });
    // The order matters. While Y is free, SetRotation(180) gives a target with y at 1 and w at 0;
    // locking Y first would leave the Y angle out of the target. The lock added afterwards then
    // clamps y to 0, and a length of zero cannot be normalised.
    mover.SetRotation(180);
    mover.lockRotY = true;
    StartGame();
    engine->RunSeconds(0.5);
    const Quat q = mover.GetTransform().Rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    // The object keeps the rotation it had, which is identity because nothing had turned it
    // before.
    EXPECT_NEAR(math::Angle(q, math::kIdentity), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, MoveToRotationLock,
                         ::testing::Values(LockCase{"PlacedDirectly", false},
                                           LockCase{"ThroughItsBody", true}),
                         CaseName());

TEST_F(ObjectMoveToRotationTest, SpeedOperationsOnTheXSpeed) {
    ObjectMoveToRotation& boat = AddBoat([](ObjectMoveToRotation& m) { m.altSpeed = {9, 0, 0}; });
    struct Step {
        const char* what;
        std::function<void()> act;
        float speedX;
    };
    // The steps share one boat and run in order, each starting from the speed left by the one
    // before. The first restores a kept speed before any was kept, which gives 0.
    // SetCanMove(false) and AdjustMoveSpeedX(7) each keep the 3 they replace, so the step after
    // each brings it back. The altSpeed of 9 would show up if a reset chose the wrong speed.
    const Step steps[] = {
        {"SetCanMove(true) with nothing kept", [&] { boat.SetCanMove(true); }, 0},
        {"ResetMoveSpeed", [&] { boat.ResetMoveSpeed(); }, 3},
        {"SetCanMove(false)", [&] { boat.SetCanMove(false); }, 0},
        {"SetCanMove(true)", [&] { boat.SetCanMove(true); }, 3},
        {"AdjustMoveSpeedX", [&] { boat.AdjustMoveSpeedX(7); }, 7},
        {"RestorePrevMoveSpeed", [&] { boat.RestorePrevMoveSpeed(); }, 3},
        {"StopMoveSpeed without deceleration", [&] { boat.StopMoveSpeed(); }, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_FLOAT_EQ(boat.CurrMoveSpeed().x, step.speedX) << step.what;
    }
}

TEST_F(ObjectMoveToRotationTest, AGradualStopSlowsToZeroAndStaysThereUntilASpeedIsGiven) {
    ObjectMoveToRotation& boat = AddBoat([](ObjectMoveToRotation& m) { m.canDecelerate = true; });
    StartGame();
    boat.StopMoveSpeed();
    EXPECT_TRUE(boat.willDecelerate);
    const double started = PhysicsTime();
    engine->RunSeconds(1);
    // The speed falls by 2 a second from 3, so it is about 1 here and reaches 0 after a second and
    // a half. The next run goes past that point and tests the floor at zero.
    EXPECT_NEAR(boat.CurrMoveSpeed().x, 3 - 2 * (PhysicsTime() - started), 1e-4);
    engine->RunSeconds(1);
    EXPECT_EQ(boat.CurrMoveSpeed().x, 0);  // never below zero
    const Vec3 at = boat.GetTransform().Position();
    engine->RunSeconds(0.5);
    EXPECT_EQ(boat.GetTransform().Position(), at);
    // A new speed has to cancel the slowdown. If it were still pending, the 4 would have dropped
    // to about 3 by the last check.
    boat.AdjustMoveSpeedX(4);
    EXPECT_FALSE(boat.willDecelerate);
    engine->RunSeconds(0.5);
    EXPECT_FLOAT_EQ(boat.CurrMoveSpeed().x, 4);
}

// No time is simulated, so the boat stays at the forced 100 degrees and only its target changes.
// The first increment gives 100 + 15 = 115; with useOffset on, the second starts from the kept 30
// and gives 45.
TEST_F(ObjectMoveToRotationTest, IncrementsStartFromTheKeptOffsetOrTheCurrentAngles) {
    ObjectMoveToRotation& boat = AddBoat();
    boat.ForceRotation(30);
    boat.SetOffset();
    boat.ForceRotation(100);
    boat.SetRotationByIncrement(15);
    EXPECT_NEAR(math::Angle(boat.targetQuaternion, math::Euler(0, 115, 0)), 0, 1e-2f);
    boat.useOffset = true;
    boat.SetRotationByIncrement(15);
    EXPECT_NEAR(math::Angle(boat.targetQuaternion, math::Euler(0, 45, 0)), 0, 1e-2f);
}

// The turn runs without a started game, and the run of 0.3 seconds leaves room beyond its 0.2.
TEST_F(ObjectMoveToRotationTest, ApplySingleRotationTurnsByTheAnglesInAFifthOfASecond) {
    ObjectMoveToRotation& boat = AddBoat();
    boat.ApplySingleRotation("0 40 0");
    engine->RunSeconds(0.3);
    EXPECT_NEAR(boat.GetTransform().EulerAngles().y, 40, 1e-2f);
}

// Sailing along +Z through an aligner volume at z = 3 whose reference stands at x = 2: a body snaps
// onto x = 2, a plain object (aligned by hand here: volumes need a body) closes in over a few ticks.
TEST_F(ObjectMoveToRotationTest, AnAlignerSnapsABodyOntoItsLine) {
    SceneObject& reference = engine->CreateObject("Lane");
    reference.GetTransform().SetPosition({2, 0, 0});
    SceneObject& volume = engine->CreateObject("Aligner");
    volume.SetTag("Aligner");
    volume.GetTransform().SetPosition({0, 0, 3});
    volume.AddComponent<BoxCollider>().isTrigger = true;
    // The volume spans x from -5 to 5 and z from 2.5 to 3.5, so the boat is inside it both on its
    // first line at x = 0 and after snapping to x = 2.
    volume.GetComponent<BoxCollider>()->size = {10, 2, 1};
    ObjectReferenceAlign& aligner = volume.AddComponent<ObjectReferenceAlign>();
    aligner.refObject = &reference;

    ObjectMoveToRotation& boat = AddBoat([](ObjectMoveToRotation& m) {
        m.moveSpeed = {5, 0, 0};
        m.GetObject().AddComponent<BoxCollider>();
        RigidBody& body = m.GetObject().AddComponent<RigidBody>();
        body.isKinematic = true;
        m.rigidBody = &body;
        m.useRigidBody = true;
    });
    StartGame();
    engine->RunSeconds(1.2);
    EXPECT_GT(boat.GetTransform().Position().z, 3);
    EXPECT_NEAR(boat.GetTransform().Position().x, 2, 1e-3f);
    // At 5 units a second the boat is near z = 6 by now, well past the volume, and must no longer
    // hold on to the aligner.
    EXPECT_EQ(boat.alignRef.Get(), nullptr);
}

TEST_F(ObjectMoveToRotationTest, AnAlignerBringsAPlainObjectOntoItsLineOverSeveralTicks) {
    SceneObject& reference = engine->CreateObject("Lane");
    reference.GetTransform().SetPosition({0.5f, 0, 0});
    ObjectReferenceAlign& aligner = engine->CreateObject("Aligner").AddComponent<ObjectReferenceAlign>();
    aligner.refObject = &reference;
    ObjectMoveToRotation& boat = AddBoat();
    StartGame();
    // Assigning the reference by hand stands in for entering a volume. The boat faces +Z, so any
    // change of its x comes from the alignment alone.
    boat.alignRef = &aligner;
    engine->RunSeconds(0.1);
    const float partWay = boat.GetTransform().Position().x;
    EXPECT_GT(partWay, 0);
    EXPECT_LT(partWay, 0.5f);
    engine->RunSeconds(0.5);
    EXPECT_NEAR(boat.GetTransform().Position().x, 0.5f, 1e-3f);
}

// The utility's operations reach its mover; without one they say so.
class ObjectRotUtilityTest : public ObjectMoveToRotationTest {};

// The timed change ends at the mover's normal speed of 3. The checks at 0.4 and 0.6 seconds lie on
// either side of the half second given in the text, and no game has to be running for the wait to
// pass.
TEST_F(ObjectRotUtilityTest, ChangeSpeedTemporarilyResetsAfterItsSeconds) {
    ObjectMoveToRotation& boat = AddBoat();
    ObjectRotUtility& utility = engine->CreateObject("Pad").AddComponent<ObjectRotUtility>();
    utility.rotObj = &boat;
    utility.ChangeSpeedX(6);
    EXPECT_FLOAT_EQ(boat.CurrMoveSpeed().x, 6);
    utility.ResetSpeed();
    EXPECT_FLOAT_EQ(boat.CurrMoveSpeed().x, 3);
    utility.ChangeSpeedTemporarily("8 0.5");
    EXPECT_FLOAT_EQ(boat.CurrMoveSpeed().x, 8);
    engine->RunSeconds(0.4);
    EXPECT_FLOAT_EQ(boat.CurrMoveSpeed().x, 8);
    engine->RunSeconds(0.2);
    EXPECT_FLOAT_EQ(boat.CurrMoveSpeed().x, 3);
}

TEST_F(ObjectRotUtilityTest, MistakesAreErrorsThatChangeNothing) {
    ObjectMoveToRotation& boat = AddBoat();
    ObjectRotUtility& wired = engine->CreateObject("Pad").AddComponent<ObjectRotUtility>();
    wired.rotObj = &boat;
    ObjectRotUtility& unwired = engine->CreateObject("LonePad").AddComponent<ObjectRotUtility>();
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    const Case cases[] = {
        {"one number", [&] { wired.ChangeSpeedTemporarily("8"); },
         "ObjectRotUtility: ChangeSpeedTemporarily on Pad needs a speed and seconds separated by a space, "
         "got "
         "\"8\""},
        {"three numbers", [&] { wired.ChangeSpeedTemporarily("8 1 2"); },
         "ObjectRotUtility: ChangeSpeedTemporarily on Pad needs a speed and seconds separated by a space, "
         "got "
         "\"8 1 2\""},
        {"no mover", [&] { unwired.ChangeSpeedX(8); }, "ObjectRotUtility: rotObj of LonePad is not set"},
        {"no mover to reset", [&] { unwired.ResetSpeed(); },
         "ObjectRotUtility: rotObj of LonePad is not set"},
    };
    // Each case gets its own log, so a message from an earlier mistake cannot satisfy a later
    // check. The speed must still be 3, which shows that a text with the wrong count of numbers is
    // refused before any part of it is applied.
    for (const Case& c : cases) {
        LogCapture log;
        c.act();
        EXPECT_TRUE(log.Has(LogLevel::Error, c.message)) << c.what;
        EXPECT_FLOAT_EQ(boat.CurrMoveSpeed().x, 3) << c.what;
    }
}

}  // namespace
}  // namespace ck
