/*
 * Exercises the level manager on short level lists: how a saved or advanced index turns into a
 * current record, when a scene opens, how scores compare with a record's requirements, and how the
 * started flag moves around the game events. Tests usually set the list and index, call Boot,
 * which loads the save and picks the record, and then call the manager. The index may run past the
 * list, so index, record, saved player and open scene are checked separately.
 */
#include "casualkit/engine/core/Random.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ck {
namespace {

class LevelManagerTest : public test::ManagerTest {
protected:
    /// Five levels; the save holds `savedLevel`.
    void BootWithFiveLevels(int savedLevel, std::vector<bool> pool = {}) {
        levels->levelList = MakeLevels(5, std::move(pool));
        levels->currLevel = savedLevel;  // a new player starts at the designer's index
        Boot();
    }
    // Ids count from one while currLevel counts from zero, so index 2 gives id 3.
    std::string CurrentId() const { return levels->currLevelData ? levels->currLevelData->id : "none"; }

    int levelUpdates = 0;
    // Drops the subscription when the fixture goes: onLevelUpdate belongs to the class rather than
    // to an instance, and the callback holds this.
    ScopedConnection levelUpdate;
    void CountUpdates() {
        levelUpdate = LevelManager::onLevelUpdate.Connect([this] { ++levelUpdates; }, root);
    }
};

TEST_F(LevelManagerTest, ANewPlayerStartsAtTheDesignersLevelAndBuildsTheLists) {
    levels->levelList = MakeLevels(5, {true, false, true, false, true});
    levels->currLevel = 2;
    Boot();

    EXPECT_EQ(levels->CurrLevelIdInt(), 2);
    EXPECT_EQ(LivePlayer().savedLevel, 2);
    ASSERT_EQ(levels->Levels().size(), 5u);
    EXPECT_EQ(levels->Levels()[0], &levels->levelList->data[0]);  // the designer's records, not copies
    // Flags 0, 2 and 4 are set, so the pool holds ids 1, 3 and 5 in list order.
    ASSERT_EQ(levels->randomLevelList.size(), 3u);
    EXPECT_EQ(levels->randomLevelList[1]->id, "3");
    EXPECT_EQ(CurrentId(), "3");
    EXPECT_EQ(levels->CurrLevelIdString(), "Level3");
}

// Advancing with UpdateCurrLevel: where the index goes, which record becomes current, and that the
// index is saved and onLevelUpdate raised every time.
struct AdvanceCase {
    const char* name;
    int start;
    int delta;
    int expectedLevel;
    bool reachedMax;
    const char* expectedId;  // "pool" when drawn from the random pool
};

class LevelAdvance : public LevelManagerTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(LevelAdvance, SavesTheIndexAndPicksTheRecord) {
    const AdvanceCase& c = GetParam();
    // Puts ids 2 and 4 in the pool, the two that the check below accepts for a random draw.
    BootWithFiveLevels(c.start, {false, true, false, true, false});
    CountUpdates();

    levels->UpdateCurrLevel(c.delta);

    EXPECT_EQ(levels->currLevel, c.expectedLevel);
    EXPECT_EQ(levels->ReachedMaxLevel(), c.reachedMax);
    EXPECT_EQ(levelUpdates, 1);
    EXPECT_EQ(LivePlayer().savedLevel, c.expectedLevel);
    ASSERT_TRUE(SavedPlayer().has_value());
    EXPECT_EQ(SavedPlayer()->savedLevel, c.expectedLevel);
    if (std::string(c.expectedId) == "pool") {
        EXPECT_TRUE(CurrentId() == "2" || CurrentId() == "4") << CurrentId();
    } else {
        EXPECT_EQ(CurrentId(), c.expectedId);
    }
}

// Five levels have indexes 0 to 4. 3 + 1 = 4 is still the last level, while 4 + 1 = 5 is past the
// list: the index keeps growing and the record comes from the pool. A negative step works as well:
// 3 - 2 = 1 gives id 2.
INSTANTIATE_TEST_SUITE_P(Table, LevelAdvance,
                         ::testing::Values(AdvanceCase{"Next", 0, 1, 1, false, "2"},
                                           AdvanceCase{"ToTheLast", 3, 1, 4, false, "5"},
                                           AdvanceCase{"PastTheLast", 4, 1, 5, true, "pool"},
                                           AdvanceCase{"FurtherIntoThePool", 6, 1, 7, true, "pool"},
                                           AdvanceCase{"Back", 3, -2, 1, false, "2"}),
                         test::CaseName());

TEST_F(LevelManagerTest, AdvancingOpensNothing) {
    BootWithFiveLevels(0);
    // Scenes open asynchronously, so a few frames must pass before the check; the same wait after
    // advancing shows that nothing was queued.
    engine->RunFrames(3);
    ASSERT_TRUE(engine->Scenes().IsLoaded("Level1"));  // start-up opened the current level
    levels->UpdateCurrLevel(1);
    engine->RunFrames(3);
    EXPECT_FALSE(engine->Scenes().IsLoaded("Level2"));

    levels->OpenCurrentLevel();
    engine->RunFrames(3);
    EXPECT_TRUE(engine->Scenes().IsLoaded("Level2"));
}

TEST_F(LevelManagerTest, PastTheListEveryAdvanceDrawsOnlyPoolLevels) {
    BootWithFiveLevels(4, {true, false, true, false, false});
    // A fixed seed makes the draws repeatable. Forty draws from two levels give both ample chance
    // to turn up, and the index counts each one: 4 + 40 = 44.
    Random::Seed(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        levels->UpdateCurrLevel(1);
        drawn.insert(CurrentId());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"1", "3"}));
    EXPECT_EQ(levels->currLevel, 44);
}

TEST_F(LevelManagerTest, AnEmptyPoolReplaysTheLastLevel) {
    BootWithFiveLevels(4, {false, false, false, false, false});
    LogCapture log;
    // There is nothing to draw at index 5, so an error is logged and the last record, id 5, is
    // current; the index moves on all the same.
    levels->UpdateCurrLevel(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "LevelManager: No level in random pool!"));
    EXPECT_EQ(levels->currLevel, 5);
    EXPECT_EQ(CurrentId(), "5");
    EXPECT_EQ(levels->GetRandomLevel(), nullptr);
}

TEST_F(LevelManagerTest, ASavedIndexPastTheEndLoadsTheLastLevelNotARandomOne) {
    // A returning player whose record says level 7.
    PlayerSave returning;
    // Saved before Boot so that start-up finds it. Loading takes the last record for an index past
    // the list, unlike advancing, which draws from the pool.
    returning.savedLevel = 7;
    ASSERT_TRUE(SaveManager::SaveData(returning, "playerData"));
    levels->levelList = MakeLevels(5);
    Boot();

    EXPECT_EQ(levels->currLevel, 7);
    EXPECT_TRUE(levels->ReachedMaxLevel());
    EXPECT_EQ(CurrentId(), "5");
}

TEST_F(LevelManagerTest, AnEmptyLevelListSaysSoInsteadOfLoadingSceneNothing) {
    levels->levelList = MakeLevels(0);
    // Capturing starts before Boot so that messages from start-up are included.
    LogCapture log;
    Boot();
    engine->RunFrames(3);
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "LevelManager: the level list is empty: there is no level 1 to open"));
    EXPECT_FALSE(log.Has(LogLevel::Error, "Scene '' couldn't be loaded"));
}

TEST_F(LevelManagerTest, ALevelWithoutASceneSaysSo) {
    levels->levelList = MakeLevels(2);
    levels->levelList->data[0].sceneName.clear();
    LogCapture log;
    Boot();
    engine->RunFrames(3);
    EXPECT_TRUE(log.Has(LogLevel::Error, "LevelManager: level 1 names no scene (its sceneName is empty)"));
    EXPECT_FALSE(log.Has(LogLevel::Error, "Scene '' couldn't be loaded"));
}

TEST_F(LevelManagerTest, ANegativeSavedIndexStartsAtTheFirstLevel) {
    // It used to open scene "" and leave the player in the boot scene for good.
    PlayerSave returning;
    returning.savedLevel = -3;
    ASSERT_TRUE(SaveManager::SaveData(returning, "playerData"));
    levels->levelList = MakeLevels(5);
    LogCapture log;
    Boot();
    engine->RunFrames(3);

    EXPECT_EQ(levels->currLevel, 0);
    EXPECT_EQ(CurrentId(), "1");
    EXPECT_EQ(scenes->currScene, "Level1");
    EXPECT_TRUE(
        log.Has(LogLevel::Warning,
                "LevelManager: the saved level index -3 is not a level; starting at the first level"));
}

TEST_F(LevelManagerTest, JumpingToANegativeIndexIsRefusedBeforeAnythingIsSaved) {
    BootWithFiveLevels(1);
    engine->RunFrames(3);
    LogCapture log;

    // A refused jump changes nothing: the index, the save and the open scene stay at level 2.
    levels->SetAndOpenCurrLevel(-1);
    engine->RunFrames(3);

    EXPECT_TRUE(log.Has(LogLevel::Error, "LevelManager: there is no level -1"));
    EXPECT_EQ(levels->currLevel, 1);
    EXPECT_EQ(SavedPlayer()->savedLevel, 1);
    EXPECT_EQ(scenes->currScene, "Level2");
}

TEST_F(LevelManagerTest, JumpingOpensTheLevelWithoutAnUpdateEvent) {
    BootWithFiveLevels(0);
    CountUpdates();

    // Unlike UpdateCurrLevel, a jump opens the scene itself and raises no onLevelUpdate.
    levels->SetAndOpenCurrLevel(2);
    engine->RunFrames(3);

    EXPECT_EQ(CurrentId(), "3");
    EXPECT_EQ(SavedPlayer()->savedLevel, 2);
    EXPECT_TRUE(engine->Scenes().IsLoaded("Level3"));
    EXPECT_EQ(levelUpdates, 0);
}

TEST_F(LevelManagerTest, JumpingPastTheListOnlySavesTheIndex) {
    BootWithFiveLevels(1);
    engine->RunFrames(3);
    ASSERT_EQ(scenes->currScene, "Level2");

    // An index past the list is accepted and saved, but no record matches it, so the current
    // record and scene stay at level 2.
    levels->SetAndOpenCurrLevel(9);
    engine->RunFrames(3);

    EXPECT_EQ(levels->currLevel, 9);
    EXPECT_EQ(SavedPlayer()->savedLevel, 9);
    EXPECT_EQ(CurrentId(), "2");
    EXPECT_EQ(scenes->currScene, "Level2");
    EXPECT_FALSE(engine->Scenes().IsLoaded("Level9"));
}

TEST_F(LevelManagerTest, EndlessModePlaysOneSceneAndOnlyCounts) {
    // Set before Boot: the mode then gives a fixed scene name and the manager's own ratingReq in
    // place of a record's.
    levels->isEndless = true;
    levels->ratingReq.m_scoreReqs = {30};
    BootWithFiveLevels(0);
    EXPECT_EQ(levels->CurrLevelIdString(), "GameScene");
    EXPECT_EQ(levels->CurrRatingReq(), &levels->ratingReq);

    LevelData* before = levels->currLevelData;
    levels->UpdateCurrLevel(1);
    levels->UpdateCurrLevel(1);
    EXPECT_EQ(levels->currLevel, 2);
    EXPECT_EQ(levels->currLevelData, before);
    EXPECT_EQ(levels->CurrLevelIdString(), "GameScene");

    levels->ToggleEndless();
    EXPECT_FALSE(levels->IsEndless());
}

// Whether a score reaches the level (only the first requirement decides) and how many rating
// steps it clears (every entry counts, whatever the order).
struct RequirementCase {
    const char* name;
    std::vector<int> requirements;
    ScoreType scoreType;
    float score;
    bool reached;
    // Number of entries that the score is at or above; unlike reached, it ignores scoreType and
    // the sign of an entry.
    int cleared;
};

class LevelRequirement : public LevelManagerTest, public ::testing::WithParamInterface<RequirementCase> {};

TEST_P(LevelRequirement, FirstRequirementDecidesTheRestAreSteps) {
    const RequirementCase& c = GetParam();
    BootWithFiveLevels(0);
    levels->currLevelData->rating.m_scoreReqs = c.requirements;
    levels->currLevelData->rating.currScoreType = c.scoreType;
    score->score = c.score;

    EXPECT_EQ(levels->DidScoreReachLevelReq(), c.reached);
    // The cast cuts the score off, 99.9 becoming 99, and the answer must agree with the overload
    // that reads the score manager.
    EXPECT_EQ(levels->DidScoreReachLevelReq(static_cast<int>(c.score)), c.reached);
    EXPECT_EQ(levels->GetClearedReqCount(), c.cleared);
    EXPECT_EQ(levels->GetClearedReqCount(c.score), c.cleared);
}

// Reaching needs a first entry above zero, the type Points and a score of at least that entry.
// With 250, {100, 200, 300} is reached and two steps are cleared; {300, 100, 200} is not reached,
// since 300 comes first, yet it still clears two. A first entry of 0 or -5 leaves the level
// unreached but counts as a cleared step.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelRequirement,
    ::testing::Values(RequirementCase{"SecondStep", {100, 200, 300}, ScoreType::Points, 250, true, 2},
                      RequirementCase{"Exactly", {100, 200, 300}, ScoreType::Points, 100, true, 1},
                      RequirementCase{"Below", {100, 200, 300}, ScoreType::Points, 99.9f, false, 0},
                      RequirementCase{"TruncatedBelow", {100}, ScoreType::Points, 99.99f, false, 0},
                      RequirementCase{"ZeroFirst", {0, 50}, ScoreType::Points, 500, false, 2},
                      RequirementCase{"NegativeFirst", {-5}, ScoreType::Points, 10, false, 1},
                      RequirementCase{"Collect", {10}, ScoreType::Collect, 500, false, 1},
                      RequirementCase{"Unordered", {300, 100, 200}, ScoreType::Points, 250, false, 2},
                      RequirementCase{"None", {}, ScoreType::Points, 500, false, 0}),
    test::CaseName());

TEST_F(LevelManagerTest, ChangingARequirementChangesTheDesignersRecordForTheRun) {
    BootWithFiveLevels(0);
    // Without an index the first entry changes, and the change lands in the list itself because
    // the current record points into it.
    levels->ChangeScoreRequirement(7);
    EXPECT_EQ(levels->levelList->data[0].rating.m_scoreReqs[0], 7);

    LogCapture log;
    // Index 3 lies outside the single entry, so the call logs one error and does not lengthen the
    // vector.
    levels->ChangeScoreRequirement(9, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(levels->levelList->data[0].rating.m_scoreReqs, std::vector<int>{7});
}

TEST_F(LevelManagerTest, BeforeLoadingThereIsNoRequirement) {
    // The list is set but Boot is not called, so there is no current record, and the queries must
    // cope with that.
    levels->levelList = MakeLevels(2);
    EXPECT_EQ(levels->CurrRatingReq(), nullptr);
    EXPECT_TRUE(levels->IsNotValidScoreReq());
    EXPECT_FALSE(levels->DidScoreReachLevelReq(1000));
    EXPECT_EQ(levels->CurrLevelIdString(), "");
}

TEST_F(LevelManagerTest, TheGameStartedFlagChangesAroundTheEvents) {
    BootWithFiveLevels(0);
    std::vector<std::string> seen;
    // Adds a plus when the started flag is up at the moment of the event and a minus when it is
    // down.
    auto record = [&](const char* what) {
        seen.push_back(std::string(what) + (levels->GameStarted() ? "+" : "-"));
    };
    // Declared after seen and record, so the connections go first and no callback can outlive what
    // it refers to.
    const ScopedConnection connections[] = {
        LevelManager::OnGameStart.Connect([&] { record("start"); }, root),
        LevelManager::OnGameEnd.Connect([&](bool isWin) { record(isWin ? "win" : "loss"); }, root),
        LevelManager::OnContinue.Connect([&] { record("continue"); }, root),
        LevelManager::OnGameClose.Connect([&] { record("close"); }, root),
    };

    levels->GameDoStart();
    levels->GameEnd(false);
    levels->ContinueGame();
    levels->SetGameStarted(true);
    levels->GameEnd(true);
    levels->GameDoStart();
    levels->GameExit();

    // Starting raises its event before the flag goes up, and ending raises its event before the
    // flag drops. Exit clears the flag first and raises OnGameClose without OnGameEnd.
    EXPECT_EQ(seen, (std::vector<std::string>{"start-", "loss+", "continue-", "win+", "start-", "close-"}));
    EXPECT_FALSE(levels->GameStarted());
}

}  // namespace
}  // namespace ck
