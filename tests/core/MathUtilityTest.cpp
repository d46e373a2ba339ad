/*
 * Checks the vector and angle helpers against results worked out by hand, and the random helpers
 * by replaying a seeded sequence. The fixed cases cover signs, limits and degenerate input such as
 * a zero direction or a segment of no length. The random cases share one global generator, so each
 * comparison seeds it again to make the helper draw the same numbers as the test did.
 */
#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/core/Random.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathUtility, AngleHelpers) {
    // The angle is atan2(y, x) in degrees, so a direction below the x axis comes out negative, not
    // as 315.
    EXPECT_FLOAT_EQ(MathUtility::MakeAngleFromDirection({0, 1, 0}), 90.f);
    EXPECT_FLOAT_EQ(MathUtility::MakeAngleFromDirection({-1, 0, 0}), 180.f);
    EXPECT_FLOAT_EQ(MathUtility::MakeAngleFromDirection({1, -1, 0}), -45.f);
    // d = init - target = (0, 0, 2): atan2(2, 0) = 90, plus the offset.
    EXPECT_FLOAT_EQ(MathUtility::MakeUIAngle({1, 0, 3}, {1, 5, 1}, -90.f), 0.f);
    // The change is added first and the sum is clamped: 10 + 30 = 40 falls to 35, 10 - 40 = -30
    // rises to -20, and 10 + 5 = 15 stays.
    EXPECT_FLOAT_EQ(MathUtility::GetNewClampedRotateAngle(10, 30, -20, 35), 35.f);
    EXPECT_FLOAT_EQ(MathUtility::GetNewClampedRotateAngle(10, -40, -20, 35), -20.f);
    EXPECT_FLOAT_EQ(MathUtility::GetNewClampedRotateAngle(10, 5, -20, 35), 15.f);
    ExpectNear(MathUtility::MakeDirectionFromMove({1, 0, 0}), {0, 90, 0});
    ExpectNear(MathUtility::MakeDirectionFromMove({0, 0, 5}), {0, 0, 0});
    // A zero move has no heading; it must give zero angles and not NaN.
    ExpectNear(MathUtility::MakeDirectionFromMove({0, 0, 0}), {0, 0, 0});
}

TEST(MathUtility, ClampVector3PerComponent) {
    const Vec3 min(-1, 0, 2), max(1, 5, 4);
    EXPECT_EQ(MathUtility::ClampVector3(min, max, {-3, 2, 9}), Vec3(-1, 2, 4));
    EXPECT_EQ(MathUtility::ClampVector3(min, max, {1, 0, 3}), Vec3(1, 0, 3));
    EXPECT_EQ(MathUtility::ClampVector3(min, max, {0.5f, 7, 1}), Vec3(0.5f, 5, 2));
}

TEST(MathUtility, InverseLerpProjectsOntoTheSegmentUnclamped) {
    const Vec3 a(0, 0, 0), b(2, 0, 0);
    EXPECT_FLOAT_EQ(MathUtility::InverseLerp(a, b, a), 0.f);
    EXPECT_FLOAT_EQ(MathUtility::InverseLerp(a, b, b), 1.f);
    // Only the part along the segment counts: dot((1, 7, -3), (2, 0, 0)) / 4 = 0.5.
    EXPECT_FLOAT_EQ(MathUtility::InverseLerp(a, b, {1, 7, -3}), 0.5f);
    EXPECT_FLOAT_EQ(MathUtility::InverseLerp(a, b, {5, 0, 0}), 2.5f);
    // Here the squared length is 0, and the result must be 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(MathUtility::InverseLerp(a, a, {5, 0, 0}), 0.f);
}

TEST(MathUtility, ComponentWiseArithmetic) {
    EXPECT_EQ(MathUtility::AddVector({1, 2, 3}, 0.5f), Vec3(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(MathUtility::DivideVector({2, 9, -4}, {2, 3, 8}), Vec3(1, 3, -0.5f));
    EXPECT_EQ(MathUtility::MultiplyVector({2, 9, -4}, {2, 3, 0.5f}), Vec3(4, 27, -2));
}

// Replays the draws: the spawners depend on x, y, z order (and x, y, x for the flat version).
TEST(MathUtility, RandomVectorsDrawComponentsInOrder) {
    Random::Seed(21);
    // Each draw gets its own statement, because C++ leaves the order of calls inside one argument
    // list open.
    const float x = Random::Range(0.f, 1.f);
    const float y = Random::Range(10.f, 20.f);
    const float z = Random::Range(-5.f, -4.f);
    Random::Seed(21);
    EXPECT_EQ(MathUtility::RandomizeVector(Vec3(0, 10, -5), Vec3(1, 20, -4)), Vec3(x, y, z));

    Random::Seed(21);
    const float fx = Random::Range(0.f, 1.f);
    const float fy = Random::Range(10.f, 20.f);
    const float fz = Random::Range(0.f, 1.f);
    Random::Seed(21);
    EXPECT_EQ(MathUtility::RandomizeVector(Vec2(0, 10), Vec2(1, 20)), Vec3(fx, fy, fz));

    Random::Seed(8);
    for (int i = 0; i < 200; ++i) {
        // The box is flat in z (3 to 3), so z must be exactly 3.
        const Vec3 p = MathUtility::GetRandomVectorFromBounds(Bounds::FromMinMax({-1, 2, 3}, {1, 4, 3}));
        EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y >= 2 && p.y <= 4 && p.z == 3);
    }
}

}  // namespace
}  // namespace ck
