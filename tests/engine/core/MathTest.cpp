/*
 * Checks the rotation, vector, angle and saturating integer helpers against values worked out by
 * hand. Angles are in degrees, and the tests share no state. The axis convention checked first (x
 * right, y up, z forward) carries over to the later ones, which use yaw about y as their example.
 */
#include "casualkit/engine/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ck {
namespace {

using math::Euler;
using math::EulerAngles;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Math, EulerTurnsAxesAsTheConventionSays) {
    struct Case {
        Vec3 euler;
        Vec3 input;
        Vec3 expected;
    };
    // Hand-computed: z first, then x, then y, about the world axes.
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw: forward turns right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch down: forward turns down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll: right turns up
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch then yaw: still straight down
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // roll then yaw: right -> up stays up
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // roll makes right up, pitch makes up forward
        {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}},
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
    };
    // The order of the turns shows in {0, 90, 90} applied to right: roll makes it up and yaw
    // leaves up alone. Yaw first would give {0, 0, -1}, which roll about z could not change.
    for (const Case& c : cases) {
        ExpectNear(Euler(c.euler) * c.input, c.expected);
    }
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 written;
        Vec3 read;
    };
    // Negative and oversized angles wrap, so -10 reads as 350 and 370 as 10. A rotation has more
    // than one triple: a pitch of 180 flips y and z, just as a roll of 180 followed by a yaw of
    // 180 does.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}}, {{-10, 0, 0}, {350, 0, 0}},       {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 370}, {0, 0, 10}},    {{10, 200, -30}, {10, 200, 330}}, {{0, 0, 0}, {0, 0, 0}},
        {{89, 10, 0}, {89, 10, 0}},   {{180, 0, 0}, {0, 180, 180}},  // same rotation, other triple
    };
    for (const Case& c : cases) {
        ExpectNear(EulerAngles(Euler(c.written)), c.read, 2e-3f);
    }
}

TEST(Math, DirectionsOfARotation) {
    const Quat q = Euler(0, 90, 0);
    ExpectNear(math::Forward(q), {1, 0, 0});
    ExpectNear(math::Right(q), {0, 0, -1});
    ExpectNear(math::Up(q), {0, 1, 0});
}

TEST(Math, LookRotationFacesTheDirection) {
    ExpectNear(math::Forward(math::LookRotation({1, 0, 0})), {1, 0, 0});
    ExpectNear(EulerAngles(math::LookRotation({1, 0, 0})), {0, 90, 0});
    ExpectNear(math::Forward(math::LookRotation({0, 1, 0})), {0, 1, 0});  // parallel to up
    ExpectNear(math::Forward(math::LookRotation({0, 0, 0})), {0, 0, 1});  // zero: identity
}

TEST(Math, RotateTowardsNeverOvershoots) {
    const Quat from = Euler(0, 0, 0);
    const Quat to = Euler(0, 90, 0);
    // The step is in degrees: 30 of the 90 are taken, while a step of 120 stops at the target.
    EXPECT_NEAR(EulerAngles(math::RotateTowards(from, to, 30)).y, 30, 1e-3f);
    EXPECT_NEAR(EulerAngles(math::RotateTowards(from, to, 120)).y, 90, 1e-3f);
    EXPECT_NEAR(math::Angle(from, to), 90, 1e-3f);
}

TEST(Math, SlerpTakesTheShortWay) {
    const Quat a = Euler(0, 350, 0);
    const Quat b = Euler(0, 10, 0);
    // From 350 to 10 the short way is 20 degrees through 0. The long way would have its midpoint
    // at 180.
    EXPECT_NEAR(EulerAngles(math::Slerp(a, b, 0.5f)).y, 0, 1e-3f);
    EXPECT_NEAR(EulerAngles(math::Slerp(a, b, 2.f)).y, 10, 1e-3f);  // t is clamped
}

TEST(Math, VectorHelpers) {
    EXPECT_TRUE(math::Equal({1, 2, 3}, {1, 2, 3.000001f}));
    EXPECT_FALSE(math::Equal({1, 2, 3}, {1, 2, 3.0001f}));
    EXPECT_NEAR(math::Angle(Vec3(1, 0, 0), Vec3(0, 1, 0)), 90, 1e-4f);
    // The sign follows yaw about the given axis: forward to right is positive, and swapping the
    // two vectors negates it.
    EXPECT_NEAR(math::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-4f);
    EXPECT_NEAR(math::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-4f);
    ExpectNear(math::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(math::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    ExpectNear(math::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
    // The difference is wrapped to the short way: 10 - 350 = -340 becomes 20.
    EXPECT_NEAR(math::DeltaAngle(350, 10), 20, 1e-4f);
    EXPECT_NEAR(math::DeltaAngle(10, 350), -20, 1e-4f);
    EXPECT_EQ(math::Repeat360(-0.f), 0.f);
    // As a float, 360 - 1e-7 rounds to exactly 360, so simply adding a full turn would leave the
    // half-open range.
    EXPECT_LT(math::Repeat360(-1e-7f), 360.f);
}

TEST(Math, SaturatedArithmeticHoldsAtTheLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int a, b, sum, product;
    };
    // Overflow stops at the limit on the side of the true result: kMax - 7 + 10 gives kMax, and
    // kMin * -1, one more than kMax, also gives kMax. Mixed signs go the other way, as -4 * kMax
    // gives kMin.
    for (const Case& c :
         {Case{2, 3, 5, 6}, Case{kMax - 7, 10, kMax, kMax}, Case{kMin + 1, -5, kMin, kMax},
          Case{kMax, kMax, kMax, kMax}, Case{kMin, -1, kMin, kMax}, Case{-4, kMax, kMax - 4, kMin}}) {
        EXPECT_EQ(math::AddSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(math::MultiplySaturated(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
}

}  // namespace
}  // namespace ck
