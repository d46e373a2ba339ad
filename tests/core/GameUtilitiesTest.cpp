/*
 * Pins down the exact results of the static game helpers: parsing of numbers and vectors,
 * shuffling and weighted picks, component lookup and screen conversions. The parsing tests run
 * over tables and check both the value and the log for each row. Two of the random tests work out
 * the expected result with a copy of the algorithm, then seed the generator alike and compare its
 * next value too, so that an extra or missing draw shows. The lookup and screen tests run inside
 * an engine, some of the latter with a tagged main camera.
 */
#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace ck {
namespace {

TEST(GameUtilities, StringToIntReadsDecimalIntegersAndWarnsOtherwise) {
    struct Case {
        const char* text;
        int value;
        bool parses;
    };
    // Spaces around the number and a single sign directly before it are accepted. Both limits of
    // int parse, and one past the upper limit gives 0 instead of wrapping. The lower limit is
    // written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {"7", 7, true},
        {"-7", -7, true},
        {" 12 ", 12, true},
        {"+3", 3, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"1a", 0, false},
        {"", 0, false},
        {"2147483648", 0, false},
        {"1.5", 0, false},
        {"- 7", 0, false},
        {"+-7", 0, false},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so the entry count below covers a single call.
        LogCapture log;
        EXPECT_EQ(GameUtilities::StringToInt(c.text), c.value) << c.text;
        const std::string warning = std::string("Cannot parse ") + c.text + " to int! Returning 0";
        EXPECT_EQ(log.Has(LogLevel::Warning, warning), !c.parses) << c.text;
        EXPECT_EQ(log.Entries().size(), c.parses ? 0u : 1u) << c.text;
    }
}

TEST(GameUtilities, StringToFloatReadsTheInvariantFormAndLogsAnErrorOtherwise) {
    struct Case {
        const char* text;
        float value;
        bool parses;
    };
    // A leading point, a plus sign and an exponent are accepted; a decimal comma, an f suffix and
    // hexadecimal are not, although strtof would read 0x10 as 16.
    const Case cases[] = {
        {"0.5", 0.5f, true}, {"-2.25", -2.25f, true}, {"1e3", 1000.f, true}, {" 3 ", 3.f, true},
        {".5", 0.5f, true},  {"+4", 4.f, true},       {"abc", 0, false},     {"1,5", 0, false},
        {"", 0, false},      {"1.5f", 0, false},      {"0x10", 0, false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Exact comparison works here because each value in the table has an exact binary form.
        EXPECT_EQ(GameUtilities::StringToFloat(c.text), c.value) << c.text;
        const std::string error = std::string("Cannot parse ") + c.text + " to float! Returning 0";
        EXPECT_EQ(log.Has(LogLevel::Error, error), !c.parses) << c.text;
    }
}

TEST(GameUtilities, StringToVector3SplitsAtSingleSpaces) {
    struct Case {
        const char* text;
        Vec3 value;
        std::size_t errors;
    };
    // Missing parts read as 0, so "4" gives (4, 0, 0), but a fourth part rejects the whole text
    // with one error.
    const Case cases[] = {
        {"1 2", {1, 2, 0}, 0},
        {"0 90 0", {0, 90, 0}, 0},
        {"1.5 -2 0.25", {1.5f, -2, 0.25f}, 0},
        {"4", {4, 0, 0}, 0},
        {"1  2", {1, 0, 2}, 1},  // the empty part between two spaces reads as 0, with
                                 // the float error
        {"", {0, 0, 0}, 1},
        {"1 2 3 4", {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(GameUtilities::StringToVector3(c.text), c.value) << c.text;
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.text;
    }
    LogCapture log;
    GameUtilities::StringToVector3("1 2 3 4");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot parse 1 2 3 4 to Vector3! Returning zero"));
}

// The spawners replay seeded runs, so the number and order of draws is part of the contract: one draw
// per element, j = the integer part of a draw in [i, count].
TEST(GameUtilities, RandomizeListSwapsEachElementWithTheIntegerPartOfOneDraw) {
    for (std::uint32_t seed : {1u, 7u, 12345u}) {
        std::vector<int> list(9);
        std::iota(list.begin(), list.end(), 0);
        std::vector<int> expected = list;

        Random::Seed(seed);
        // A draw can return its upper end, here 9, which is past the last element; std::min turns
        // it into 8. Each element swaps with itself or a later one, so positions already passed
        // keep their value.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto j = static_cast<std::size_t>(
                Random::Range(static_cast<float>(i), static_cast<float>(expected.size())));
            std::swap(expected[i], expected[std::min(j, expected.size() - 1)]);
        }
        // The generator's value after nine draws. Meeting the same value after the real call shows
        // that it drew nine times as well.
        const std::uint32_t after = Random::Next();

        Random::Seed(seed);
        std::vector<int>& result = GameUtilities::RandomizeList(list);
        // The list is shuffled in place, and the returned reference is the caller's own list.
        EXPECT_EQ(&result, &list);
        EXPECT_EQ(list, expected) << "seed " << seed;
        EXPECT_EQ(Random::Next(), after) << "one draw per element";
    }
}

TEST(GameUtilities, RandomizeListReachesEveryOrderOfThree) {
    Random::Seed(3);
    std::set<std::vector<int>> seen;
    // An even spread gives each of the 6 orders about 100 of the 600 runs, so a missing one would
    // mean it can't be reached. The fixed seed makes the outcome repeatable.
    for (int run = 0; run < 600; ++run) {
        std::vector<int> list{0, 1, 2};
        seen.insert(GameUtilities::RandomizeList(list));
    }
    EXPECT_EQ(seen.size(), 6u);
    std::vector<int> empty;
    EXPECT_TRUE(GameUtilities::RandomizeList(empty).empty());
}

TEST(GameUtilities, RandomizeDataNeverPicksAZeroChance) {
    const std::vector<std::string> ids{"never", "always"};
    // The whole weight of 5 lies on the second id. Even a draw of exactly 0 must not pick the
    // first, since 0 is not below a chance of 0.
    const std::vector<float> chances{0.f, 5.f};
    Random::Seed(11);
    for (int run = 0; run < 500; ++run) {
        EXPECT_EQ(GameUtilities::RandomizeData(ids, chances), "always");
    }
}

TEST(GameUtilities, RandomizeDataFollowsTheWeightsWithOneDraw) {
    const std::vector<std::string> ids{"a", "b", "c"};
    const std::vector<float> chances{1.f, 2.f, 1.f, 100.f};  // extra chances beyond the ids are not read
    Random::Seed(5);
    std::map<std::string, int> counts;
    constexpr int kRuns = 8000;
    for (int run = 0; run < kRuns; ++run) {
        ++counts[GameUtilities::RandomizeData(ids, chances)];
    }
    // The weights read add up to 1 + 2 + 1 = 4, hence shares of 1/4, 1/2 and 1/4. The tolerance of
    // 0.03 is 240 picks out of 8000, while the usual random spread is under 50. Reading the extra
    // 100 as well would upset these shares.
    EXPECT_NEAR(counts["a"] / double(kRuns), 0.25, 0.03);
    EXPECT_NEAR(counts["b"] / double(kRuns), 0.50, 0.03);
    EXPECT_NEAR(counts["c"] / double(kRuns), 0.25, 0.03);

    // The pick is the walk over one draw r in [0, 4].
    Random::Seed(99);
    float r = Random::Range(0.f, 4.f);
    const std::uint32_t after = Random::Next();
    std::string expected;
    // Each chance that is passed is taken off r. For r = 2.5, "a" fails as 2.5 is not below 1, r
    // becomes 1.5, and "b" is picked as 1.5 is below 2. The loop stops once expected is set.
    for (std::size_t j = 0; j < ids.size() && expected.empty(); ++j) {
        if (r < chances[j]) {
            expected = ids[j];
        }
        r -= chances[j];
    }
    Random::Seed(99);
    EXPECT_EQ(GameUtilities::RandomizeData(ids, chances), expected);
    EXPECT_EQ(Random::Next(), after);
}

TEST(GameUtilities, RandomizeDataWithoutIdsIsEmptyAndStillDraws) {
    Random::Seed(4);
    // One value is thrown away, so second is what must come next after a call that draws exactly
    // once, even with nothing to pick.
    Random::Next();
    const std::uint32_t second = Random::Next();
    Random::Seed(4);
    EXPECT_EQ(GameUtilities::RandomizeData({}, {}), "");
    EXPECT_EQ(Random::Next(), second);
}

TEST(GameUtilities, RandomizeDataWithTooFewChancesIsAnError) {
    LogCapture log;
    const std::vector<std::string> ids{"a", "b"};
    const std::vector<float> chances{1.f};
    // The pick is refused as a whole: "a" has a chance, yet it is not returned.
    EXPECT_EQ(GameUtilities::RandomizeData(ids, chances), "");
    EXPECT_TRUE(log.Has(LogLevel::Error, "RandomizeData: 2 ids but only 1 chances"));
}

class Marker : public Component {};
// Never attached to an object, so a lookup for it has to fail.
class Other : public Component {};

using ComponentLookup = test::EngineTest;

TEST_F(ComponentLookup, GetComponentInTargetLooksAtTheObjectThenBelowThenAbove) {
    SceneObject& top = engine->CreateObject("Top");
    SceneObject& middle = engine->CreateObject("Middle");
    SceneObject& bottom = engine->CreateObject("Bottom");
    middle.GetTransform().SetParent(&top.GetTransform());
    bottom.GetTransform().SetParent(&middle.GetTransform());

    // The markers are added from the least to the most preferred place, so each new one has to win
    // over those already there.
    Marker& above = top.AddComponent<Marker>();
    EXPECT_EQ(GameUtilities::GetComponentInTarget<Marker>(middle), &above);
    Marker& below = bottom.AddComponent<Marker>();
    EXPECT_EQ(GameUtilities::GetComponentInTarget<Marker>(middle), &below);
    Marker& own = middle.AddComponent<Marker>();
    EXPECT_EQ(GameUtilities::GetComponentInTarget<Marker>(middle), &own);

    LogCapture log;
    EXPECT_EQ(GameUtilities::GetComponentInTarget<Other>(middle), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "No T found in Middle"));
}

// A main camera at the origin looking along +Z, over the default portrait screen.
class ScreenConversions : public test::EngineTest {
protected:
    Camera& MakeMainCamera() {
        SceneObject& object = engine->CreateObject("Main Camera");
        // The tag marks this camera as the main one, which the helpers then use.
        object.SetTag(Camera::kMainCameraTag);
        return object.AddComponent<Camera>();
    }
};

TEST_F(ScreenConversions, ClampWorldToScreenKeepsAPointInsideTheMargins) {
    Camera& camera = MakeMainCamera();
    EXPECT_EQ(GameUtilities::GetCam(), &camera);
    // Half a screen width beyond the left edge. Clamping moves x from -0.5 to the margin 0.1 and
    // keeps y and the depth of 10.
    const Vec3 leftOfScreen = camera.ViewportToWorldPoint({-0.5f, 0.5f, 10});
    const Vec3 clamped = GameUtilities::ClampWorldToScreen(leftOfScreen, {0.1f, 0.1f});
    const Vec3 viewport = camera.WorldToViewportPoint(clamped);
    EXPECT_NEAR(viewport.x, 0.1f, 1e-4f);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);
    EXPECT_NEAR(viewport.z, 10.f, 1e-3f);

    // This point is on the screen but inside the upper margin: 0.95 is above 1 - 0.1 = 0.9 and is
    // pulled back to it.
    const Vec3 inside = camera.ViewportToWorldPoint({0.5f, 0.95f, 4});
    EXPECT_NEAR(camera.WorldToViewportPoint(GameUtilities::ClampWorldToScreen(inside, {0.1f, 0.1f})).y, 0.9f,
                1e-4f);
}

TEST_F(ScreenConversions, ClampOnScreenWorksOnViewportPoints) {
    // No camera is needed, as the input is already in viewport units. Unlike the world version
    // this one drops the depth: z goes from 7 to 0.
    EXPECT_EQ(GameUtilities::ClampOnScreen({-1, 0.5f, 7}, {0.2f, 0.1f}), Vec3(0.2f, 0.5f, 0));
    EXPECT_EQ(GameUtilities::ClampOnScreen({2, 0.95f, 7}, {0.2f, 0.1f}), Vec3(0.8f, 0.9f, 0));
}

TEST_F(ScreenConversions, InScreenBoundsByAxis) {
    Camera& camera = MakeMainCamera();
    // Off the screen in x only, so the check without an axis and the one for "x" fail while "y"
    // passes.
    const Vec3 rightOfScreen = camera.ViewportToWorldPoint({1.5f, 0.5f, 5});
    EXPECT_FALSE(GameUtilities::InScreenBounds(rightOfScreen));
    EXPECT_FALSE(GameUtilities::InScreenBounds(rightOfScreen, "x"));
    EXPECT_TRUE(GameUtilities::InScreenBounds(rightOfScreen, "y"));
    EXPECT_TRUE(GameUtilities::InScreenBounds(camera.ViewportToWorldPoint({0.5f, 0.5f, 5})));
    LogCapture log;
    // An unknown axis gives true even for a point that is off the screen.
    EXPECT_TRUE(GameUtilities::InScreenBounds(rightOfScreen, "z"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Not valid input! Returning true"));
}

TEST_F(ScreenConversions, ScreenToWorldThroughTheMainCamera) {
    // The pixel is the middle of the default screen: once there is a camera it maps to the
    // camera's own x and y. Without one the result is zero.
    EXPECT_EQ(GameUtilities::GetScreenToWorld(Vec2(540, 960)), Vec2(0, 0));  // no camera yet
    Camera& camera = MakeMainCamera();
    camera.GetTransform().SetPosition({3, 4, 0});
    const Vec3 ahead = GameUtilities::GetScreenToWorld(Vec3(540, 960, 10));
    EXPECT_NEAR(ahead.x, 3, 1e-3f);
    EXPECT_NEAR(ahead.y, 4, 1e-3f);
    EXPECT_NEAR(ahead.z, 10, 1e-3f);
    const Vec2 flat = GameUtilities::GetScreenToWorld(Vec2(540, 960));
    EXPECT_NEAR(flat.x, 3, 1e-3f);
    EXPECT_NEAR(flat.y, 4, 1e-3f);
}

}  // namespace
}  // namespace ck
