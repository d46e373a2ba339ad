/*
 * Checks four behaviours that turn an object: steady, random and triggered rotation, a simple
 * local spin, an orbit around a target, and a fixed facing direction. Steady spins are compared
 * with an angle worked out from the physics time that really passed, and most orientations are
 * compared as quaternions, which stay unambiguous where Euler angles do not. Cases with random
 * rates or angles seed the shared generator first, so a draw can be repeated and compared. Turns
 * that take time are sampled partway and again just after they are due.
 */
#include "behaviours/MoverFixture.h"
#include "casualkit/behaviours/FaceDirectionAlways.h"
#include "casualkit/behaviours/ObjectRotateAround.h"
#include "casualkit/behaviours/ObjectRotation.h"
#include "casualkit/behaviours/SimpleRotate.h"
#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ck {
namespace {

// Same rotation, whichever of the two equal quaternions each is.
::testing::AssertionResult SameRotation(const Quat& actual, const Quat& expected) {
    // A quaternion and its negative describe the same rotation, and their dot product is then -1,
    // hence the absolute value. The result is the cosine of half the angle between the two
    // rotations, so the limit below accepts a difference of about half a degree.
    const float match = std::abs(glm::dot(actual, expected));
    if (match > 1 - 1e-5f) {
        return ::testing::AssertionSuccess();
    }
    // Angles are worked out for the failure message alone; the decision above does not depend on
    // them.
    const Vec3 a = math::EulerAngles(actual);
    const Vec3 e = math::EulerAngles(expected);
    return ::testing::AssertionFailure() << "expected angles (" << e.x << ", " << e.y << ", " << e.z
                                         << "), got (" << a.x << ", " << a.y << ", " << a.z << ")";
}

class RotationTest : public test::MoverTest {
protected:
    // Game seconds of physics ticks that `run` covers.
    template <class F>
    float Ticked(F run) {
        // The seconds asked for need not be a whole number of ticks, so the expected angle has to
        // come from the physics time that elapsed. Multiplying the requested seconds by the rate
        // could be off by a tick's worth of turning.
        const double before = PhysicsTime();
        run();
        return static_cast<float>(PhysicsTime() - before);
    }
};

// A steady spin, on one axis at a time (so the expected rotation is a plain angle about it), in world
// or local angles, under a parent turned a quarter about Y or not.
struct SpinCase {
    const char* name;
    Vec3 axis;
    float rate;  // degrees per second
    bool useLocal;
    bool parented;
};

class ObjectRotationSpin : public RotationTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(ObjectRotationSpin, SpinsAtMoveSpeedBeforeTheGameAndAtTheMinimumRateAfterItsStart) {
    const SpinCase& c = GetParam();
    SceneObject& parent = engine->CreateObject("Turntable");
    parent.GetTransform().SetEulerAngles(c.parented ? Vec3(0, 90, 0) : Vec3(0));
    ObjectRotation& spinner = AddMover<ObjectRotation>([&](ObjectRotation& r) {
        r.GetTransform().SetParent(&parent.GetTransform(), false);
        r.rotateMode = RotationType::Constant;
        r.useLocal = c.useLocal;
        // Half the rate used after the start, so the two phases turn at different speeds and a
        // switch that failed to happen would change the final angle.
        r.moveSpeed = c.axis * (c.rate / 2);
        r.minRotationRate = c.axis * c.rate;
        // Four times the minimum, so a rate taken from this end of the range would be far off the
        // expected angle.
        r.maxRotationRate = c.axis * (c.rate * 4);  // not drawn from: randomizeRate is off
    });
    // The rotation is read in the same space the spin works in, since a turned parent makes the
    // local and world values differ.
    const Quat start =
        c.useLocal ? spinner.GetTransform().LocalRotation() : spinner.GetTransform().Rotation();
    const float before = Ticked([&] { engine->RunSeconds(0.5); });
    StartGame();
    const float during = Ticked([&] { engine->RunSeconds(2.5); });  // well past the 90 degrees of X
    // For the WorldX row this is about 45 x 0.5 + 90 x 2.5 = 247.5 degrees.
    const float degrees = c.rate / 2 * before + c.rate * during;
    // The turn is multiplied on the left, so it is applied about the axis of the world, or of the
    // parent for a local spin, after the starting rotation.
    const Quat expected = math::AngleAxis(degrees, c.axis) * start;
    const Transform& t = spinner.GetTransform();
    EXPECT_TRUE(SameRotation(c.useLocal ? t.LocalRotation() : t.Rotation(), expected))
        << degrees << " degrees";
    EXPECT_EQ(spinner.CurrMoveSpeed(), c.axis * c.rate);
}

INSTANTIATE_TEST_SUITE_P(Axes, ObjectRotationSpin,
                         ::testing::Values(SpinCase{"WorldX", {1, 0, 0}, 90, false, false},
                                           SpinCase{"WorldY", {0, 1, 0}, 120, false, false},
                                           SpinCase{"WorldZBackwards", {0, 0, 1}, -60, false, false},
                                           SpinCase{"WorldYUnderATurnedParent", {0, 1, 0}, 45, false, true},
                                           SpinCase{"LocalXUnderATurnedParent", {1, 0, 0}, 80, true, true},
                                           SpinCase{"LocalZ", {0, 0, 1}, 30, true, false}),
                         test::CaseName{});

TEST_F(RotationTest, ASeededRateDrawIsRepeatableStaysInItsRangeAndLoopsEveryInterval) {
    const auto spin = [&](std::uint32_t seed) {
        // A repeated draw depends on how many numbers were taken since the seed, so another use of
        // the generator before the first rate is drawn would break the comparison at the end.
        Random::Seed(seed);
        ObjectRotation& r = AddMover<ObjectRotation>([](ObjectRotation& m) {
            m.rotateMode = RotationType::Constant;
            m.randomizeRate = true;
            m.loopRandomRate = true;
            m.randomRateInterval = 0.5f;
            m.minRotationRate = {-10, 20, 0};
            m.maxRotationRate = {10, 40, 0};
        });
        return &r;
    };
    ObjectRotation* first = spin(7);
    StartGame();
    const Vec3 drawn = first->CurrMoveSpeed();
    EXPECT_GE(drawn.x, -10);
    EXPECT_LE(drawn.x, 10);
    EXPECT_GE(drawn.y, 20);
    EXPECT_LE(drawn.y, 40);
    // Minimum and maximum are both 0 on this axis, which leaves the draw no choice.
    EXPECT_EQ(drawn.z, 0);
    // The interval is 0.5 s: at 0.45 s the first rate still holds, and by 0.55 s a new one has
    // been drawn.
    engine->RunSeconds(0.45);
    EXPECT_EQ(first->CurrMoveSpeed(), drawn);
    engine->RunSeconds(0.1);
    const Vec3 second = first->CurrMoveSpeed();
    EXPECT_NE(second, drawn);
    // A second game start replaces the chain: still one draw an interval.
    EndGame();
    StartGame();
    const Vec3 third = first->CurrMoveSpeed();
    // The first chain drew at 0.5 s and would be due again at about 1.0 s, close to the end of
    // this wait. The restarted chain counts its 0.5 s from the new start, so the rate must still
    // be the one just read.
    engine->RunSeconds(0.45);
    EXPECT_EQ(first->CurrMoveSpeed(), third);

    Random::Seed(7);
    ObjectRotation& again = *spin(7);
    // Drawn by a direct call right after seeding. No frame runs in between, so the first object's
    // chain has no turn to take numbers from the generator.
    again.RandomizeRotationRate();
    EXPECT_EQ(again.CurrMoveSpeed(), drawn);
}

TEST_F(RotationTest, RandomModeWithOneOrientationTurnsThereAgainEveryRotateTime) {
    ObjectRotation& r = AddMover<ObjectRotation>([](ObjectRotation& m) {
        m.rotateMode = RotationType::Random;
        m.rotateTime = 0.5f;
        // Equal limits make the drawn orientation certain, so the timing can be checked without
        // knowing the random sequence.
        m.minRandomRotation = m.maxRandomRotation = {0, 90, 0};
    });
    engine->RunSeconds(1);
    EXPECT_TRUE(SameRotation(r.GetTransform().Rotation(), math::kIdentity))
        << "turns only once the game starts";
    StartGame();
    engine->RunSeconds(0.25);
    const float halfway = r.GetTransform().EulerAngles().y;
    // Half of the 0.5 s turn has passed. The wide bounds show that it is under way without fixing
    // how the speed is spread over the turn.
    EXPECT_GT(halfway, 10);
    EXPECT_LT(halfway, 80);
    engine->RunSeconds(0.3);
    EXPECT_TRUE(SameRotation(r.GetTransform().Rotation(), math::Euler({0, 90, 0})));
    // Knocked out of place, it is back at the orientation by the end of the next turn.
    r.GetTransform().SetEulerAngles({0, 0, 0});
    // About 0.55 s have passed since the start, so this wait runs beyond the end of the turn due
    // at 1.0 s, which must bring the object back.
    engine->RunSeconds(0.5);
    EXPECT_TRUE(SameRotation(r.GetTransform().Rotation(), math::Euler({0, 90, 0})));
    // The game's end does not stop the chain.
    EndGame();
    r.GetTransform().SetEulerAngles({0, 0, 0});
    // Longer than one rotateTime, so a turn is completed within the wait if the chain is still
    // alive.
    engine->RunSeconds(0.6);
    EXPECT_TRUE(SameRotation(r.GetTransform().Rotation(), math::Euler({0, 90, 0})));
}

TEST_F(RotationTest, RandomTurnsDrawEachAxisFromItsRangeWithASeed) {
    Random::Seed(99);
    ObjectRotation& r = AddMover<ObjectRotation>([](ObjectRotation& m) {
        m.rotateMode = RotationType::Random;
        m.loopRandomRotation = false;
        m.rotateTime = 0.2f;
        m.minRandomRotation = {0, 10, 0};
        m.maxRandomRotation = {0, 80, 0};
    });
    StartGame();
    engine->RunSeconds(0.3);
    const float y = r.GetTransform().EulerAngles().y;
    // The small margin allows for rounding when the angle is read back from the rotation.
    EXPECT_GE(y, 10 - 1e-3f);
    EXPECT_LE(y, 80 + 1e-3f);
    engine->RunSeconds(1);
    EXPECT_FLOAT_EQ(r.GetTransform().EulerAngles().y, y) << "without the loop it turns once";
    // Repeating the seed and drawing one vector from the same limits gives the same angle, so the
    // turn's target has to be the first vector drawn after seeding.
    Random::Seed(99);
    EXPECT_NEAR(MathUtility::RandomizeVector(r.minRandomRotation, r.maxRandomRotation).y, y, 1e-3f);
}

TEST_F(RotationTest, TriggerModeTurnsAQuarterAboutLocalYOverTheTweenTime) {
    ObjectRotation& piece = AddMover<ObjectRotation>([](ObjectRotation& m) {
        m.rotateMode = RotationType::Trigger;
        m.rotateTriggerTweenTime = 0.5f;
        m.useLocal = true;
    });
    StartGame();
    // In trigger mode the start of the game turns nothing; the object waits for a call.
    engine->RunSeconds(1);
    EXPECT_TRUE(SameRotation(piece.GetTransform().LocalRotation(), math::kIdentity));
    piece.IncrementRotation("0 90 0");
    engine->RunSeconds(0.25);
    EXPECT_LT(piece.GetTransform().LocalEulerAngles().y, 89);
    engine->RunSeconds(0.3);
    EXPECT_TRUE(SameRotation(piece.GetTransform().LocalRotation(), math::Euler({0, 90, 0})));
    // Adds to the present angle: 90 + 90 = 180. AdjustRotationTween below is absolute, so it goes
    // to 45 and not to 225.
    piece.IncrementRotation("0 90 0");  // from where it stands
    engine->RunSeconds(0.55);
    EXPECT_TRUE(SameRotation(piece.GetTransform().LocalRotation(), math::Euler({0, 180, 0})));
    piece.AdjustRotationTween("0 45 0");
    engine->RunSeconds(0.55);
    EXPECT_TRUE(SameRotation(piece.GetTransform().LocalRotation(), math::Euler({0, 45, 0})));
    // A turn of no time, and a set at once, land at once and end a turn under way.
    piece.AdjustRotationTween("0 10 0");
    piece.AdjustRotation(Vec3(30, 0, 0), 0);
    EXPECT_TRUE(SameRotation(piece.GetTransform().LocalRotation(), math::Euler({30, 0, 0})));
    // Outlasts the 0.5 s turn to 10 degrees that was cut short; had it lived on, it would have
    // pulled the object to (0, 10, 0) by now.
    engine->RunSeconds(0.6);
    EXPECT_TRUE(SameRotation(piece.GetTransform().LocalRotation(), math::Euler({30, 0, 0})));
}

TEST_F(RotationTest, SimpleRotateSpinsLocallyAndForcingZeroStopsItAndTurnsItBack) {
    // Needs no game start: the spin below runs while the game has not begun.
    SimpleRotate& fan = AddMover<SimpleRotate>([](SimpleRotate& s) { s.rotateRate = {0, 0, 200}; });
    const float spun = [&] {
        const double before = PhysicsTime();
        engine->RunSeconds(1.5);  // past half a turn
        // The rate is 200 degrees per second about one axis, so the ticks of 1.5 s add up to about
        // 300 degrees.
        return static_cast<float>(PhysicsTime() - before) * 200;
    }();
    EXPECT_TRUE(SameRotation(fan.GetTransform().LocalRotation(), math::AngleAxis(spun, {0, 0, 1})));
    fan.ForceToRotation("0 0 0");
    // The rate is cleared within the call. If it were not, the spin would go on working against
    // the turn back and carry the object away again afterwards.
    EXPECT_EQ(fan.rotateRate, Vec3(0));
    engine->RunSeconds(0.5);
    EXPECT_FALSE(SameRotation(fan.GetTransform().Rotation(), math::kIdentity)) << "the turn takes a second";
    engine->RunSeconds(0.55);
    EXPECT_TRUE(SameRotation(fan.GetTransform().Rotation(), math::kIdentity));
    // One more second after the turn has ended, in which a leftover rate would move the object off
    // again.
    engine->RunSeconds(1);
    EXPECT_TRUE(SameRotation(fan.GetTransform().Rotation(), math::kIdentity));

    Random::Seed(3);
    // X and Z have equal limits, so they must come out as exactly 0 and 5, and Y alone is really
    // drawn.
    fan.minRandomRate = {0, -50, 5};
    fan.maxRandomRate = {0, 50, 5};
    fan.RandomizeRate();
    EXPECT_EQ(fan.rotateRate.x, 0);
    EXPECT_GE(fan.rotateRate.y, -50);
    EXPECT_LE(fan.rotateRate.y, 50);
    EXPECT_EQ(fan.rotateRate.z, 5);
}

TEST_F(RotationTest, ObjectRotateAroundOrbitsItsTargetAndStaysWithoutOneOrWithAZeroAxis) {
    SceneObject& sun = engine->CreateObject("Sun");
    sun.GetTransform().SetPosition({2, 0, 0});
    ObjectRotateAround& planet = AddMover<ObjectRotateAround>(
        [&](ObjectRotateAround& o) {
            o.target = &sun;
            // A length of 2 must not double the speed: the expected angle below uses 90 degrees
            // per second about the unit axis.
            o.rotateAxis = {0, 2, 0};  // only the direction counts
            o.rotateSpeed = 90;
        },
        {4, 0, 0});
    // Has no target, so it must stay where it was put. The third object has a target but leaves
    // rotateAxis at its default, which gives no direction to turn about.
    ObjectRotateAround& lost = AddMover<ObjectRotateAround>({}, {4, 0, 0});
    ObjectRotateAround& flat = AddMover<ObjectRotateAround>(
        [&](ObjectRotateAround& o) {
            o.target = &sun;
            o.rotateSpeed = 90;
        },
        {4, 0, 0});
    const double before = PhysicsTime();
    engine->RunSeconds(1);
    const float degrees = static_cast<float>(PhysicsTime() - before) * 90;
    // The offset from the target, (4, 0, 0) - (2, 0, 0) = (2, 0, 0), is turned by the angle and
    // added back to the target's position, so the distance of 2 is kept.
    const Vec3 expected = Vec3(2, 0, 0) + math::AngleAxis(degrees, {0, 1, 0}) * Vec3(2, 0, 0);
    EXPECT_NEAR(glm::distance(planet.GetTransform().Position(), expected), 0, 1e-4f);
    // The object turns by the same angle as it travels, so it keeps the same side towards the
    // target.
    EXPECT_TRUE(SameRotation(planet.GetTransform().Rotation(), math::AngleAxis(degrees, {0, 1, 0})));
    EXPECT_EQ(lost.GetTransform().Position(), Vec3(4, 0, 0));
    EXPECT_EQ(flat.GetTransform().Position(), Vec3(4, 0, 0));
    // Normalising a zero axis divides by zero, and the resulting NaN would spread into the
    // rotation; this shows that the zero axis is not carried that far.
    EXPECT_FALSE(std::isnan(flat.GetTransform().Rotation().w));
}

TEST_F(RotationTest, FaceDirectionAlwaysKeepsItsForwardAlongTheOffset) {
    FaceDirectionAlways& card = AddMover<FaceDirectionAlways>({}, {3, 1, 3});
    FaceDirectionAlways& still =
        AddMover<FaceDirectionAlways>([](FaceDirectionAlways& f) { f.offset = Vec3(0); });
    still.GetTransform().SetEulerAngles({0, 30, 0});
    // Turned away on purpose after creation, so the facing has to be restored while frames run and
    // cannot be left over from the set-up.
    card.GetTransform().SetEulerAngles({10, 20, 30});
    engine->RunFrames(2);
    // The default offset has a length of about 223.6, so the forward direction comes to about (0,
    // 0.894, -0.447).
    EXPECT_NEAR(glm::distance(card.GetTransform().Forward(), glm::normalize(Vec3(0, 200, -100))), 0, 1e-5f);
    card.GetTransform().SetPosition({-5, 9, 2});  // moving does not change where it faces
    engine->RunFrames(2);
    EXPECT_NEAR(glm::distance(card.GetTransform().Forward(), glm::normalize(Vec3(0, 200, -100))), 0, 1e-5f);
    EXPECT_TRUE(SameRotation(still.GetTransform().Rotation(), math::Euler({0, 30, 0})));
}

}  // namespace
}  // namespace ck
