/*
 * Checks a tap counter that raises its trigger on each press whose running count is a multiple of
 * triggerOnThisActionCount. The table-driven cases call the component's handlers directly and
 * compare the press numbers on which the trigger fired. A second test starts the component with
 * counts below one and expects an error and no counting. The last one reaches the same handlers
 * through a player controller's persistent listeners and scripted pointer input.
 */
#include "casualkit/control/TapAction.h"
#include "casualkit/platform/Log.h"
#include "control/ControlFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ck {
namespace {

using test::ControlTest;

struct CountCase {
    std::string name;
    int triggerOnThisActionCount = 10;
    int presses = 0;
    /// The presses (1-based) on which the trigger fired.
    std::vector<int> firedOn;
};

// Failures name the case rather than printing its bytes.
void PrintTo(const CountCase& param, std::ostream* out) {
    *out << param.name;
}

class TapCounts : public ControlTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TapCounts, FireOnEveryMultiple) {
    const CountCase& param = GetParam();
    SceneObject& object = engine->CreateObject("Taps");
    TapAction& taps = object.AddComponent<TapAction>();
    taps.triggerOnThisActionCount = param.triggerOnThisActionCount;
    std::vector<int> fired;
    // Declared outside the loop because the listener captures it by reference, so each firing
    // records the press under way. With a count of 3 and 7 presses the list becomes 3, 6.
    int press = 0;
    taps.actionTrigger.AddListener([&] { fired.push_back(press); });
    for (press = 1; press <= param.presses; ++press) {
        taps.OnTapStart(Vec3(0));
        taps.OnTapUpdate(Vec3(1));  // neither moving nor releasing counts
        taps.OnRelease();
    }
    EXPECT_EQ(fired, param.firedOn);
    // Firing does not restart the count: after 7 presses with a trigger count of 3 it reads 7, not
    // 1.
    EXPECT_EQ(taps.currActionCount, param.presses);
}

INSTANTIATE_TEST_SUITE_P(TapAction, TapCounts,
                         ::testing::Values(CountCase{"EveryPress", 1, 3, {1, 2, 3}},
                                           CountCase{"EveryThird", 3, 7, {3, 6}},
                                           CountCase{"DefaultTenth", 10, 21, {10, 20}}),
                         test::CaseName{});

TEST_F(ControlTest, TapActionBelowOneIsReportedAndNeverFires) {
    for (const int count : {0, -2}) {
        LogCapture log;
        SceneObject& object = engine->CreateObject("Taps");
        TapAction& taps = object.AddComponent<TapAction>();
        taps.triggerOnThisActionCount = count;
        int fired = 0;
        taps.actionTrigger.AddListener([&] { ++fired; });
        engine->RunFrames(1);  // the count is checked when the component starts
        EXPECT_TRUE(log.Has(LogLevel::Error, "TapAction on Taps: triggerOnThisActionCount is " +
                                                 std::to_string(count) +
                                                 ", it must be 1 or more; the trigger never fires"))
            << count;
        // A press after the failed check is not even counted, so currActionCount stays 0 as well.
        taps.OnTapStart(Vec3(0));
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(taps.currActionCount, 0);
        engine->Destroy(object);
    }
}

// The tutorial case: a designer wires the controller's press to a tap counter on the same object,
// which fires on every second press of the player's finger.
TEST_F(ControlTest, WiredTapActionCountsPlayerPresses) {
    TapAction* taps = nullptr;
    // The assertions inside this callback leave only the callback when they fail, not the test.
    // The pointer is set first, so the lines after AddController can still use it.
    AddController([&](PlayerController& made) {
        taps = &made.GetObject().AddComponent<TapAction>();
        taps->triggerOnThisActionCount = 2;
        ASSERT_TRUE(made.OnSelectInput.AddPersistentListener(registry, *taps, "OnTapStart"));
        ASSERT_TRUE(made.OnReleaseInput.AddPersistentListener(registry, *taps, "OnRelease"));
    });
    int fired = 0;
    taps->actionTrigger.AddListener([&] { ++fired; });
    levels->GameDoStart();
    constexpr const char* kDown = R"("pointer": "down", "x": 540, "y": 960)";
    constexpr const char* kUp = R"("pointer": "up")";
    // Three down and up pairs, the last held from frame 8 to 12, make three presses because
    // holding adds none. With a trigger count of 2 only the second fires. Running 14 frames takes
    // the script past its last release.
    Run({{1, kDown}, {3, kUp}, {5, kDown}, {6, kUp}, {8, kDown}, {12, kUp}}, 14);
    EXPECT_EQ(taps->currActionCount, 3);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace ck
