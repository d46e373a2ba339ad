/*
 * Runs the cheat manager's pause toggle, event toggle and value reset on a bare engine, without
 * the booted game. The fixture gives one manager an object of its own, and the tests drive it by
 * direct calls. Results are read from the global time scale, from a listener on another object, or
 * from the manager's public fields. The pause cases form a table because the outcome of the toggle
 * depends on the scale in force at the first press.
 */
#include "casualkit/core/CheatManager.h"
#include "casualkit/core/CheatManagerListener.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/scene/Engine.h"
#include "support/EngineFixture.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace ck {
namespace {

class CheatManagerTest : public test::EngineTest {
protected:
    CheatManagerTest() { cheats = &engine->CreateObject("CheatManager").AddComponent<CheatManager>(); }

    CheatManager* cheats = nullptr;
};

// The pause toggle stops time and gives back the scale it stopped.
struct PauseCase {
    const char* name;
    float startScale;
    float afterFirst;
    float afterSecond;
};

class CheatManagerPause : public CheatManagerTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(CheatManagerPause, ToggleEditorPauseStopsAndRestoresTime) {
    const PauseCase& c = GetParam();
    Time::SetTimeScale(c.startScale);
    cheats->ToggleEditorPause();
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.afterFirst);
    cheats->ToggleEditorPause();
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.afterSecond);
}

INSTANTIATE_TEST_SUITE_P(Table, CheatManagerPause,
                         ::testing::Values(PauseCase{"FromNormalSpeed", 1, 0, 1},
                                           PauseCase{"FromSlowMotion", 0.5f, 0, 0.5f},
                                           // Something else stopped time: the toggle resumes at normal speed.
                                           PauseCase{"FromStopped", 0, 1, 0}),
                         test::CaseName());

TEST_F(CheatManagerTest, EventToggleReachesEnabledListenersWithTheNewValue) {
    SceneObject& panel = engine->CreateObject("Panel");
    CheatManagerListener& listener = panel.AddComponent<CheatManagerListener>();
    std::vector<bool> heard;
    listener.onToggleTrue.AddListener([&heard] { heard.push_back(true); });
    listener.onToggleFalse.AddListener([&heard] { heard.push_back(false); });
    // The first flip lands on false, so the flag starts out true and the listener hears false
    // before true.
    cheats->EventToggle();
    EXPECT_FALSE(cheats->eventToggle);
    cheats->EventToggle();
    EXPECT_TRUE(cheats->eventToggle);
    // The third flip happens with the listener disabled, so heard must stay at two entries.
    listener.SetEnabled(false);
    cheats->EventToggle();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(CheatManagerTest, ResetValuesRestoresTheRatingCooldown) {
    cheats->ignoreRatingCooldown = true;
    cheats->isImmune = true;
    cheats->ResetValues();
    EXPECT_FALSE(cheats->ignoreRatingCooldown);
    EXPECT_TRUE(cheats->isImmune);  // only the rating switch is reset
}

}  // namespace
}  // namespace ck
