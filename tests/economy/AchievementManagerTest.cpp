/*
 * Sets the wall clock, boots the achievement manager on a small quest table and checks which
 * quests are current, what progress they hold and what reaches the save. Boot draws the slots and
 * compares the saved deadline with the clock, so the time, the quest table and any older save have
 * to be in place before it. Restart stands for the player's next launch: it reads back what the
 * first run saved, and either keeps the day's quests or starts a new day. Log captures are opened
 * just before the start under test, so that its messages can be checked.
 */
#include "casualkit/economy/AchievementManager.h"
#include "casualkit/platform/Log.h"
#include "support/AchievementFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ck {
namespace {

using test::AchievementTest;

TEST_F(AchievementTest, AFirstRunDrawsThreeTypesUntilTheNextLocalMidnight) {
    // Half an hour before midnight at +08:00, so the deadline must be 00:00 on the 25th with the
    // same offset. In UTC it is still 15:30 on the 24th, and a deadline taken from the UTC
    // midnight would come out eight hours later.
    At("2026-12-24T23:30:00+08:00");
    Boot();
    ASSERT_EQ(achievements->activeAchievements.size(), 3u);
    // A set drops repeats, so three slots giving three entries proves that no type was drawn
    // twice.
    std::set<std::string> types;
    for (const ActiveAchievementTime& slot : achievements->activeAchievements) {
        types.insert(slot.type);
        EXPECT_EQ(slot.index, 1);
        EXPECT_EQ(slot.deadline, "");
    }
    EXPECT_EQ(types, (std::set<std::string>{"distance", "stunt", "survive"}));
    // Written in the player's zone, never in a locale's format.
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->deadline, "2026-12-25T00:00:00+08:00");
    EXPECT_EQ(Saved()->savedActives.size(), 3u);
}

// Progress made on the first start, then a restart: whether the day's quests are still there. The
// deadline is the local midnight after the first start; the restart compares it with the same
// instant's UTC time, east and west of Greenwich alike.
struct MidnightCase {
    const char* name;
    const char* firstStart;
    const char* restart;
    // True when the restart falls on or after the first local midnight following firstStart. The
    // UTC row restarts exactly at midnight and expects a reset, so the deadline itself already
    // belongs to the new day.
    bool reset;
};

class AcrossMidnight : public AchievementTest, public ::testing::WithParamInterface<MidnightCase> {};

TEST_P(AcrossMidnight, TheDayEndsAtTheLocalMidnight) {
    const MidnightCase& c = GetParam();
    At(c.firstStart);
    Boot();
    // 12 is past the goal of 10 for distance1, so the claim that follows is a valid one. The save
    // comes after both, which gives the restart progress and a claim to keep or to drop.
    achievements->IncrementAchievementCount("distance", 12);
    achievements->ClaimAchievement("distance1", "");
    achievements->SaveProgress();
    const std::vector<std::string> typesBefore = achievements->activeTypes;

    // The clock moves before the restart because the deadline is compared during the start. The
    // capture opens here too, so messages from the first start don't count.
    At(c.restart);
    LogCapture log;
    Restart();
    EXPECT_EQ(log.Has(LogLevel::Error, "DAILY RESET"), c.reset);
    // A reset clears both the progress and the claims; without one, both come back from the save.
    // The slots number three either way.
    EXPECT_EQ(achievements->GetAchievementProgress("distance"), c.reset ? 0 : 12);
    EXPECT_EQ(achievements->HasCompleted("distance1"), !c.reset);
    EXPECT_EQ(achievements->activeAchievements.size(), 3u);
}

// First row: the start at 00:30+08:00 on the 25th sets the deadline to 16:00 UTC that day, and
// 07:30+08:00 is 23:30 UTC on the 24th, well before it. First western row: the deadline
// 00:00-05:00 on the 25th is 05:00 UTC, and the restart at 00:30-05:00 is 05:30 UTC, so the day is
// over.
const MidnightCase kMidnights[] = {
    // East: between local midnight (16:00 UTC) and UTC midnight the local day has begun; a second
    // start in that window is the same day and keeps its quests.
    {"EastAStartAfterLocalMidnightKeepsTheNewDay", "2026-12-25T00:30:00+08:00", "2026-12-25T07:30:00+08:00",
     false},
    {"EastTheNextLocalDayResets", "2026-12-24T23:30:00+08:00", "2026-12-25T00:30:00+08:00", true},
    {"EastLateTheSameEveningKeeps", "2026-12-24T09:00:00+08:00", "2026-12-24T23:59:00+08:00", false},
    // West: the UTC date runs a day ahead in the evening; the day still ends at the local midnight.
    {"WestTheNextLocalDayResets", "2026-12-24T20:00:00-05:00", "2026-12-25T00:30:00-05:00", true},
    {"WestLateTheSameEveningKeeps", "2026-12-24T20:00:00-05:00", "2026-12-24T23:59:00-05:00", false},
    {"UtcAfterMidnightResets", "2026-12-24T23:00:00Z", "2026-12-25T00:00:00Z", true},
};
INSTANTIATE_TEST_SUITE_P(Achievements, AcrossMidnight, ::testing::ValuesIn(kMidnights), test::CaseName());

TEST_F(AchievementTest, AClockEventPastMidnightResetsAtTheNextStart) {
    At("2026-12-24T22:00:00+08:00");
    Boot();
    achievements->IncrementAchievementCount("stunt", 2);
    achievements->SaveProgress();
    // 22:00 plus three hours is 01:00 on the 25th, an hour past the deadline. The new day
    // therefore ends at midnight on the 26th, not on the 25th.
    WallClock::Advance(std::chrono::hours(3));
    Restart();
    EXPECT_EQ(achievements->GetAchievementProgress("stunt"), 0);
    EXPECT_EQ(Saved()->deadline, "2026-12-26T00:00:00+08:00");
}

TEST_F(AchievementTest, AnUnreadableDeadlineCountsAsPassed) {
    At("2026-12-24T12:00:00+08:00");
    AchievementSave old;
    old.deadline = "24/12/2026 23:30:00";  // a locale's format, as older saves had it
    // A second-tier slot and some progress, so that the reset has something to discard.
    old.savedActives = {{2, "stunt", ""}};
    old.savedProgress = {{"stunt", 5}};
    ASSERT_TRUE(SaveManager::SaveData(old, AchievementManager::kSaveKey));
    LogCapture log;
    Boot();
    EXPECT_TRUE(
        log.Has(LogLevel::Warning,
                "AchievementManager: the daily deadline cannot be read (\"24/12/2026 23:30:00\" needs a "
                "date, a time and a zone: end it with Z or an offset such as +08:00 "
                "(2026-12-24T23:30:00+08:00)); it counts as passed"));
    // The unreadable text gives a warning of its own, and the reset then follows as for any passed
    // deadline. The new deadline replaces the old text in the readable format.
    EXPECT_TRUE(log.Has(LogLevel::Error, "DAILY RESET"));
    EXPECT_EQ(achievements->GetAchievementProgress("stunt"), 0);
    EXPECT_EQ(Saved()->deadline, "2026-12-25T00:00:00+08:00");
}

TEST_F(AchievementTest, ProgressCountsInWholeStepsTowardTheGoal) {
    At("2026-12-24T12:00:00Z");
    Boot();
    struct Case {
        float progress;
        int shown;
        bool claimable;
    };
    // LogAchievementParameter replaces the value: 10 after 9.9 shows 10, not 19. Fractions are
    // dropped, so 9.9 shows 9 and stays short of the goal of 10, and -0.5 shows 0.
    for (const Case c : {Case{9.9f, 9, false}, Case{10.f, 10, true}, Case{-0.5f, 0, false}}) {
        achievements->LogAchievementParameter("distance", c.progress);
        EXPECT_EQ(achievements->GetAchievementProgress("distance"), c.shown) << c.progress;
        EXPECT_EQ(achievements->CanComplete("distance1"), c.claimable) << c.progress;
        EXPECT_EQ(achievements->CanClaimAnAchievement(), c.claimable) << c.progress;
    }
    achievements->LogAchievementParameter("distance", 9.9f);
    // Incrementing adds to what is there: 9.9 and 5 show as 14, where rounding up would have given
    // 15.
    achievements->IncrementAchievementCount("distance", 5);
    EXPECT_EQ(achievements->GetAchievementProgress("distance"), 14);
    EXPECT_FALSE(achievements->CanComplete("distance9"));
}

TEST_F(AchievementTest, AClaimedTierMovesOnWhenItsWaitEnds) {
    At("2026-12-24T12:00:00Z");
    Boot();
    // The counters are declared before the connections that capture them by reference, so the
    // connections are destroyed first and no handler outlives its counter.
    int filled = 0;
    int claimed = 0;
    ScopedConnection onFilled = AchievementManager::OnFilled.Connect([&] { ++filled; }, root);
    ScopedConnection onClaim = AchievementManager::OnClaimAchievement.Connect([&] { ++claimed; }, root);
    achievements->IncrementAchievementCount("distance", 25);
    // The second argument becomes the slot's deadline, the end of the wait before the next tier.
    achievements->ClaimAchievement("distance1", "2026-12-24T12:10:00+00:00");
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(Slot("distance").deadline, "2026-12-24T12:10:00+00:00");
    EXPECT_FALSE(achievements->CanClaimAnAchievement());  // claimed, and tier 2 is not current yet

    // The clock still reads 12:00, ten minutes before that deadline: the call moves the slot on by
    // itself, without checking the time.
    achievements->TimeOutAchievement("distance1");
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(Slot("distance").index, 2);
    EXPECT_EQ(Slot("distance").deadline, "");
    EXPECT_TRUE(achievements->CanClaimAnAchievement());  // the day's 25 already covers tier 2's 20
    // Nothing here calls SaveProgress, yet the new tier and the timed-out mark must both survive
    // the restart.
    Restart();
    EXPECT_EQ(Slot("distance").index, 2);
    EXPECT_TRUE(achievements->HasTimedOut("distance1"));
}

TEST_F(AchievementTest, CompletedAllOfTypeCountsIdsContainingTheType) {
    quests->data.push_back({});
    quests->data.back().id = "kill1";
    quests->data.back().type = "kill";
    At("2026-12-24T12:00:00Z");
    Boot();
    EXPECT_FALSE(achievements->CompletedAllOfType("kill"));
    // Claimed ids are matched by substring and counted against the quests of the type. There is
    // one "kill" quest, so this single claim completes the type although kill1 itself is
    // unclaimed.
    achievements->ClaimAchievement("killstreak1", "");  // a longer type that contains "kill"
    EXPECT_TRUE(achievements->CompletedAllOfType("kill"));
    EXPECT_FALSE(achievements->CompletedAllOfType("distance"));
}

// Quest tables the manager cannot fill a day from: an error naming the manager, and fewer (or no)
// slots instead of a failure.
struct TableCase {
    const char* name;
    // Takes the base fixture because QuestTables needs this struct as its parameter type and is
    // declared after it. The table's lambdas cast down, which holds since only a QuestTables test
    // passes itself in.
    void (*setUp)(test::AchievementTest&);
    std::size_t slots;
    // An empty string means that the start must log no error at all.
    const char* error;
};

class QuestTables : public AchievementTest, public ::testing::WithParamInterface<TableCase> {
public:
    // These are public because the lambdas in the table call them from outside the class.
    void ClearQuests() { quests->data.clear(); }
    void DropDatabase() { achievements->achievementDB.reset(); }
    // Keeps the first two rows, which share a type; a type fills at most one slot, hence the
    // single slot expected.
    void OneType() { quests->data.resize(2); }
    void NoSlots() { achievements->dailyActivesAllowed = 0; }
};

TEST_P(QuestTables, GiveFewerSlots) {
    const TableCase& c = GetParam();
    At("2026-12-24T12:00:00Z");
    // The table is changed before Boot, which draws from it, and the capture opens before Boot to
    // catch the error.
    c.setUp(*this);
    LogCapture log;
    Boot();
    EXPECT_EQ(achievements->activeAchievements.size(), c.slots);
    if (*c.error != '\0') {
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
    EXPECT_FALSE(achievements->CanClaimAnAchievement());
}

const TableCase kTables[] = {
    {"OneTypeGivesOneSlot", [](test::AchievementTest& t) { static_cast<QuestTables&>(t).OneType(); }, 1, ""},
    {"AnEmptyTable", [](test::AchievementTest& t) { static_cast<QuestTables&>(t).ClearQuests(); }, 0,
     "AchievementManager on Managers/AchievementManager: AchievementDB has no achievements; there are no "
     "daily "
     "quests"},
    {"NoTable", [](test::AchievementTest& t) { static_cast<QuestTables&>(t).DropDatabase(); }, 0,
     "AchievementManager on Managers/AchievementManager: AchievementDB is missing; there are no daily "
     "quests"},
    {"NoSlotsAllowed", [](test::AchievementTest& t) { static_cast<QuestTables&>(t).NoSlots(); }, 0,
     "AchievementManager on Managers/AchievementManager: dailyActivesAllowed is 0; there are no daily "
     "quests"},
};
INSTANTIATE_TEST_SUITE_P(Achievements, QuestTables, ::testing::ValuesIn(kTables), test::CaseName());

}  // namespace
}  // namespace ck
