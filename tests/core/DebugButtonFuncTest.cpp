/*
 * Presses the debug panel's buttons by direct calls in a booted one-level game and checks what
 * arrives at the managers behind them: the game result, the wallet amounts and the cheat switches.
 * The level list, the score rules and the cheat manager are in place before Boot(), while the
 * panel and the recorder of game ends join the game already booted. Each test then reads the
 * managers' state, the recorded results or the captured log.
 */
#include "casualkit/core/CheatManager.h"
#include "casualkit/core/DebugButtonFunc.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/data/LevelData.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ck {
namespace {

// A booted game whose score manager ends the game as a win when the score reaches the level's
// requirement (as the sample game's does), with the debug panel in the level and the game running.
class DebugButtons : public test::ManagerTest {
protected:
    DebugButtons() {
        levels->levelList = MakeLevels(1);
        score->resolveOnReachRequirement = true;
        score->winOnReachRequirement = true;
        cheats = &Child("CheatManager").AddComponent<CheatManager>();
        Boot();
        panel = &engine->CreateObject("DebugPanel").AddComponent<DebugButtonFunc>();
        ends = LevelManager::OnGameEnd.Connect([this](bool isWin) { heard.push_back(isWin); }, root);
        engine->RunFrames(1);
    }

    CheatManager* cheats = nullptr;
    DebugButtonFunc* panel = nullptr;
    std::vector<bool> heard;
    // Members are destroyed in reverse order, so the connection goes before the vector its
    // callback writes to.
    ScopedConnection ends;
};

struct ResolveCase {
    std::string name;
    bool win;
    std::vector<int> requirements;
    float scoreAfter;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const ResolveCase& param, std::ostream* out) {
    *out << param.name;
}

class DebugResolve : public DebugButtons, public ::testing::WithParamInterface<ResolveCase> {};

// The game ends once, with the button's result; only a win scores the first requirement.
TEST_P(DebugResolve, EndsTheGameOnceWithTheButtonsResult) {
    const ResolveCase& c = GetParam();
    // Replaces the level's own requirements before the game starts with them.
    levels->currLevelData->Rating().ScoreReqs() = c.requirements;
    levels->GameDoStart();
    engine->RunFrames(1);
    LogCapture log;
    panel->ResolveGame(c.win);
    engine->RunFrames(2);
    // One entry, not two: reaching 40 with the win rule on ends the game by itself, and the button
    // must not end it again.
    EXPECT_EQ(heard, std::vector<bool>{c.win});
    EXPECT_FLOAT_EQ(score->Score(), c.scoreAfter);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cheats, DebugResolve,
                         ::testing::Values(ResolveCase{"WinScoresTheFirstRequirement", true, {40, 80}, 40},
                                           // Scoring first would reach 40 and win the game.
                                           ResolveCase{"LoseStaysALoss", false, {40, 80}, 0},
                                           ResolveCase{"WinWithoutRequirements", true, {}, 0}),
                         test::CaseName{});

TEST_F(DebugButtons, CurrencyButtonsFillAndEmptyTheWallet) {
    LogCapture log;
    // The starting amounts need not be zero, so the two additions are checked as differences and
    // only the clearing as exact zeros.
    const int coins = currency->GetCurrency(CurrencyType::Coins);
    const int premium = currency->GetCurrency(CurrencyType::Premium);
    panel->AddStandardCurrency();
    panel->AddPremiumCurrency();
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Coins), coins + 1000);
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Premium), premium + 100);
    panel->ClearCurrency();
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Coins), 0);
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Premium), 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "added coins"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "added premium"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Cleared currency"));
}

TEST_F(DebugButtons, CheatSwitchesReachTheCheatManager) {
    panel->ToggleRatingCooldown();
    EXPECT_TRUE(cheats->ignoreRatingCooldown);
    panel->ToggleRatingCooldown();
    EXPECT_FALSE(cheats->ignoreRatingCooldown);
    panel->SetImmune(true);
    EXPECT_TRUE(cheats->isImmune);
}

}  // namespace
}  // namespace ck
