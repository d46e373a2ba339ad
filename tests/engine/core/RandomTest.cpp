/*
 * Checks that seeding repeats a sequence and where the ranges end; the generator is shared static
 * state, so each test seeds it first.
 */
#include "casualkit/engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace ck {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(Random::Range(0, 1000));
    }
    Random::Seed(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
    }
}

TEST(Random, IntegerRangesExcludeTheMaximumFloatRangesIncludeBothEnds) {
    Random::Seed(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(3, 6);
        EXPECT_GE(value, 3);
        EXPECT_LT(value, 6);
        // Seeing 3 shows that the minimum itself can be drawn, which the bounds checks alone would
        // not.
        sawMin = sawMin || value == 3;
        const float f = Random::Range(-1.f, 1.f);
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawMin);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

}  // namespace
}  // namespace ck
