/*
 * Drives the score manager through its public fields and methods and checks three views of each
 * result: the live value, the value announced through a signal and the number in the saved player
 * record. The fixture connects to the score and streak signals and collects what they announce.
 * Tests start the managers with Boot, often set fields directly to reach a known state, then make
 * the call under test. Tables cover adding points, ending the game at a requirement, paying score
 * out as coins and the callbacks of a score listener.
 */
#include "casualkit/core/GameManager.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/level/ScoreManagerListener.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

// The signals are connected in the constructor, before a test calls Boot, so whatever is announced
// during Boot is collected too. Tests therefore look at the last entry, clear the list first, or
// rely on Boot announcing nothing.
class ScoreManagerTest : public test::ManagerTest {
protected:
    ScoreManagerTest() {
        levels->levelList = MakeLevels(3);
        scoreUpdates =
            ScoreManager::UpdatedScore.Connect([this](float value) { scores.push_back(value); }, root);
        streakUpdates =
            ScoreManager::UpdatedStreak.Connect([this](int value) { streaks.push_back(value); }, root);
    }
    // Needs a current level, so tests call it after Boot. The assignment replaces the whole
    // requirement list with a single entry.
    void SetFirstRequirement(int requirement) { levels->currLevelData->rating.m_scoreReqs = {requirement}; }

    std::vector<float> scores;
    std::vector<int> streaks;
    // Members are destroyed in reverse order, so the connections go before the vectors their
    // handlers push into. Keep them below the vectors.
    ScopedConnection scoreUpdates;
    ScopedConnection streakUpdates;
};

// AddScore: the multiplier, the clamp at 0, the announced value and the saved (truncated) value.
struct AddCase {
    const char* name;
    float start;
    float mult;
    bool clampTo0;
    int amount;
    float expected;
    // The live score is a float but the player record keeps a whole number, hence a separate
    // expected value.
    int saved;
};

class ScoreAdd : public ScoreManagerTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(ScoreAdd, MultipliesClampsAnnouncesAndSaves) {
    const AddCase& c = GetParam();
    Boot();
    // The starting state is written straight into the fields after Boot, so nothing is announced
    // or saved for it and the checks below see the effect of AddScore.
    score->score = c.start;
    score->scoreMult = c.mult;
    score->clampTo0 = c.clampTo0;

    score->AddScore(c.amount);

    EXPECT_FLOAT_EQ(score->Score(), c.expected);
    // An exact comparison works here because the expected values, 4.5 included, have an exact
    // binary form.
    EXPECT_EQ(scores.back(), c.expected);
    EXPECT_EQ(LivePlayer().score, c.saved);
    EXPECT_EQ(SavedPlayer()->score, c.saved);
}

// The multiplier scales the added amount, not the total: 10 + 3 * 2 is 16, where (10 + 3) * 2
// would be 26. With the clamp on, 2 - 5 ends at 0 instead of -3. Saving drops the fraction toward
// zero, so 4.5 is stored as 4 and -4.5 as -4, not -5.
INSTANTIATE_TEST_SUITE_P(
    Table, ScoreAdd,
    ::testing::Values(AddCase{"Multiplied", 10, 2, false, 3, 16, 16},
                      AddCase{"Clamped", 2, 1, true, -5, 0, 0}, AddCase{"Unclamped", 2, 1, false, -5, -3, -3},
                      AddCase{"HalfPointsTruncate", 0, 1.5f, false, 3, 4.5f, 4},
                      AddCase{"NegativeTruncatesTowardZero", 0, 1.5f, false, -3, -4.5f, -4}),
    test::CaseName());

TEST_F(ScoreManagerTest, TheScoreSurvivesARestartThroughThePlayerRecord) {
    Boot();
    score->AddScore(42);
    const PlayerSave saved = *SavedPlayer();
    EXPECT_EQ(saved.score, 42);

    // Wiping the live score first proves that the 42 below comes from the player record and not
    // from the value left in memory.
    score->score = 0;
    score->LoadSavedData(LivePlayer());
    EXPECT_EQ(score->Score(), 42);
}

TEST_F(ScoreManagerTest, ResetClearsScoreAndStreakAndSaves) {
    Boot();
    score->AddScore(5);
    score->ResetScore();
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(score->CurrStreak(), 0);
    EXPECT_EQ(scores.back(), 0);
    // The whole list is compared, so the reset must announce the streak exactly once, and neither
    // Boot nor AddScore may announce one.
    EXPECT_EQ(streaks, std::vector<int>{0});
    EXPECT_EQ(SavedPlayer()->score, 0);
}

TEST_F(ScoreManagerTest, StreakAndMultiplierStopAtTheirCaps) {
    Boot();
    EXPECT_EQ(score->CurrStreak(), 1);
    // The streak starts at 1, so the first call gives 4 and the second would give 7 but stops at
    // 5. The announced value is the capped one.
    score->UpdateStreak(3);
    score->UpdateStreak(3);
    EXPECT_EQ(streaks, (std::vector<int>{4, 5}));

    score->AddScoreMultiplier(10);
    EXPECT_EQ(score->ScoreMult(), 5);
}

TEST_F(ScoreManagerTest, MultiplyScoreUsesEitherFactorAndIsNotSaved) {
    Boot();
    score->AddScore(10);
    score->scoreMult = 3;
    // With true the factor is scoreMult, 10 * 3 = 30. With false it is the argument, and it
    // applies to the new score, 30 * 0.5 = 15. Both results stay in the live score while the
    // record keeps the 10 saved by AddScore.
    EXPECT_EQ(score->MultiplyScore(true), 30);
    EXPECT_EQ(score->MultiplyScore(false, 0.5f), 15);
    EXPECT_EQ(scores.back(), 15);
    EXPECT_EQ(SavedPlayer()->score, 10);
}

TEST_F(ScoreManagerTest, ATemporaryMultiplierAlwaysReturnsToOne) {
    Boot();
    score->scoreMult = 2;
    score->SetScoreMultiplier(4, 1.f);
    EXPECT_EQ(score->ScoreMult(), 4);
    // The timer runs for 1 second from the first call. Setting 3 halfway neither stops nor
    // restarts it, so after 0.5 + 0.6 = 1.1 seconds the multiplier is 1, not the 3 just set and
    // not the 2 from before.
    engine->RunSeconds(0.5);
    score->SetScoreMultiplier(3);  // overwritten as well when the timer runs out
    engine->RunSeconds(0.6);
    EXPECT_EQ(score->ScoreMult(), 1);
}

// Reaching the first requirement with resolveOnReachRequirement ends the game: a win or a loss as
// winOnReachRequirement says, once.
struct ResolveCase {
    const char* name;
    bool winOnReach;
    bool expectedWin;
};

class ScoreResolve : public ScoreManagerTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ScoreResolve, ReachingTheRequirementEndsTheGame) {
    const ResolveCase& c = GetParam();
    Boot();
    SetFirstRequirement(10);
    score->resolveOnReachRequirement = true;
    score->winOnReachRequirement = c.winOnReach;
    // Declared before the connection, so the vector outlives the handler that holds a reference to
    // it.
    std::vector<bool> ends;
    const ScopedConnection gameEnd =
        LevelManager::OnGameEnd.Connect([&](bool isWin) { ends.push_back(isWin); }, root);

    // 9 is one short of the requirement and must not end the game; the next point makes 10 and
    // does. The 5 after that still counts and is saved, giving 15, but must not announce a second
    // end.
    score->AddScore(9);
    EXPECT_TRUE(ends.empty());
    score->AddScore(1);
    score->AddScore(5);

    EXPECT_EQ(ends, std::vector<bool>{c.expectedWin});
    EXPECT_TRUE(game->GameHasResolved());
    EXPECT_EQ(SavedPlayer()->score, 15);
}

INSTANTIATE_TEST_SUITE_P(Table, ScoreResolve,
                         ::testing::Values(ResolveCase{"AsAWin", true, true},
                                           ResolveCase{"AsALoss", false, false}),
                         test::CaseName());

TEST_F(ScoreManagerTest, TheHighScoreIsStoredOnlyWhenBeaten) {
    Boot();
    EXPECT_EQ(score->GetCurrentHighScore(), 0);
    score->score = 40;
    EXPECT_TRUE(score->HandleHighScore());
    // The same 40 again is a tie with the stored value and does not count as beaten, so the call
    // returns false. It takes 41 to replace it.
    EXPECT_FALSE(score->HandleHighScore());
    EXPECT_EQ(SaveManager::LoadFile<float>("highscore"), 40);

    score->score = 41;
    EXPECT_TRUE(score->HandleHighScore());
    EXPECT_EQ(score->GetCurrentHighScore(), 41);
}

// Score into coins: the whole score, or what is left to the first requirement (negative above it).
// A negative amount is a deduction and the earnings multiplier never scales it.
struct ConvertCase {
    const char* name;
    bool difference;
    float score;
    int multiplier;
    int expectedCoins;
};

class ScoreConvert : public ScoreManagerTest, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ScoreConvert, PaysIntoTheWallet) {
    const ConvertCase& c = GetParam();
    // Set before Boot so that the wallet opens with 100 coins, the base of the expected sums
    // below.
    currency->startingCoins = 100;
    Boot();
    SetFirstRequirement(100);
    currency->currencyMultiplier = c.multiplier;
    score->score = c.score;

    if (c.difference) {
        score->ConvertScoreDifferenceFromReqToCurrency();
    } else {
        score->ConvertScoreToCurrency();
    }
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Coins), c.expectedCoins);
    EXPECT_EQ(SavedPlayer()->coins, c.expectedCoins);
}

// The whole score pays its integer part: 30.7 gives 30 coins, 130 in the wallet, or 160 with the
// multiplier at 2. Short of 100 the payment is 70, which matches cutting 30.7 to 30 before
// subtracting. At 130 the difference is -30, leaving 70 coins, and a multiplier of 3 does not turn
// that into -90.
INSTANTIATE_TEST_SUITE_P(Table, ScoreConvert,
                         ::testing::Values(ConvertCase{"WholeScore", false, 30.7f, 1, 130},
                                           ConvertCase{"WholeScoreMultiplied", false, 30.7f, 2, 160},
                                           ConvertCase{"ShortOfTheRequirement", true, 30.7f, 1, 170},
                                           ConvertCase{"AboveTheRequirement", true, 130, 1, 70},
                                           ConvertCase{"AboveTheRequirementNotMultiplied", true, 130, 3, 70}),
                         test::CaseName());

TEST_F(ScoreManagerTest, NoDifferenceIsPaidWithoutAPointsRequirement) {
    currency->startingCoins = 100;
    Boot();
    // Starting from a known balance, a level whose score type is Collect must leave the wallet at
    // 100, because there is no points requirement to take a difference from.
    levels->currLevelData->rating.currScoreType = ScoreType::Collect;
    score->ConvertScoreDifferenceFromReqToCurrency();
    EXPECT_EQ(currency->GetCurrency(CurrencyType::Coins), 100);
}

// ScoreManagerListener: which of its lists a new score runs.
struct ListenerCase {
    const char* name;
    int modulus;
    float score;
    bool divisible;
};

class ScoreListener : public ScoreManagerTest, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(ScoreListener, RunsTheListsTheScoreCallsFor) {
    const ListenerCase& c = GetParam();
    Boot();
    SetFirstRequirement(4);
    auto& listener = engine->CreateObject("Display").AddComponent<ScoreManagerListener>();
    listener.scoreModulus = c.modulus;
    std::vector<std::string> ran;
    listener.onScoreUpdated.AddListener([&](float value) { ran.push_back("updated " + ToText(value)); });
    listener.onScoreReached.AddListener([&] { ran.push_back("reached"); });
    listener.onScoreDivisbleReached.AddListener([&] { ran.push_back("divisible"); });

    // The field is set without an announcement and the signal is then raised by hand. This runs
    // the listener once, with the manager's score and the announced value in agreement.
    score->score = c.score;
    ScoreManager::UpdatedScore.Raise(c.score);

    std::vector<std::string> expected{"updated " + ToText(c.score)};
    // The order of the expected entries matters, since the lists are compared whole: updated, then
    // reached, then divisible. Reached runs at the requirement and above it, so 6 triggers it as
    // well as 4.
    if (c.score >= 4) {
        expected.push_back("reached");
    }
    if (c.divisible) {
        expected.push_back("divisible");
    }
    EXPECT_EQ(ran, expected);
}

// Divisibility is tested on the unrounded score, so 2.5 is not taken for 2. A score of 0 counts as
// divisible, and so does -6 by 3. A modulus of 0 switches that list off, while 4 still reaches the
// requirement.
INSTANTIATE_TEST_SUITE_P(
    Table, ScoreListener,
    ::testing::Values(ListenerCase{"Two", 2, 2, true}, ListenerCase{"Three", 2, 3, false},
                      ListenerCase{"Four", 2, 4, true}, ListenerCase{"Six", 2, 6, true},
                      ListenerCase{"TwoAndAHalf", 2, 2.5f, false}, ListenerCase{"Zero", 2, 0, true},
                      ListenerCase{"ModulusZero", 0, 4, false}, ListenerCase{"Negative", 3, -6, true}),
    test::CaseName());

TEST_F(ScoreManagerTest, AListenerCanSetTheRequirementToTheScorableObjects) {
    score->adjustRequirementToCount = true;
    Boot();
    for (int i = 0; i < 3; ++i) {
        engine->CreateObject("Pin").SetTag("Score");
    }
    engine->CreateObject("Ball").SetTag("Player");
    engine->CreateObject("Display").AddComponent<ScoreManagerListener>();
    // Drops what Boot announced, so the final check sees just the frame in which the listener
    // starts. That frame must announce the score once, as 0.
    scores.clear();
    engine->RunFrames(1);

    // Three objects carry the tag Score and the ball carries another, so the requirement becomes 3
    // and not 4.
    EXPECT_EQ(levels->CurrRatingReq()->m_scoreReqs[0], 3);
    EXPECT_EQ(scores, std::vector<float>{0});
}

TEST_F(ScoreManagerTest, ADisabledListenerRunsNothing) {
    Boot();
    auto& listener = engine->CreateObject("Display").AddComponent<ScoreManagerListener>();
    int runs = 0;
    listener.onScoreUpdated.AddListener([&](float) { ++runs; });
    listener.SetEnabled(false);
    score->AddScore(1);
    // Enabling again must restore listening exactly once: the point added while disabled is missed
    // and the second one is counted a single time.
    listener.SetEnabled(true);
    score->AddScore(1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace ck
