/*
 * Follows a quest row from a reached goal through the paid claim and the ten-minute wait to the
 * next tier, then checks how a panel makes its own rows. Progress and deadlines live in the
 * achievement manager's slots, while a row shows one record and receives its saved deadline as
 * text when it is initialized. The wait is measured against the wall clock, but a row acts on it
 * only in its frame tick, so tests move the clock and then run a frame. Expected timer texts
 * include the 1/60 s that each frame adds.
 */
#include "casualkit/economy/AchievementDisplay.h"
#include "casualkit/economy/AchievmentLog.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "support/AchievementFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace ck {
namespace {

using namespace std::chrono_literals;
using test::AchievementTest;

// The quest panel with one hand-made row, started at noon in Singapore with 12 metres of distance
// travelled today (tier 1 wants 10, tier 2 wants 20).
class AchievementRow : public test::AchievementTest {
protected:
    // The order matters: the clock is set before the boot, the distance is logged before the row
    // reads it, and the empty last argument of Initialize means that no wait is running. The
    // closing frame lets the row tick once before a test looks at it.
    AchievementRow() {
        At("2026-12-24T12:00:00+08:00");
        Boot();
        achievements->LogAchievementParameter("distance", 12);
        log = &engine->CreateObject("Panel").AddComponent<AchievmentLog>();
        row = MakeRow("Row");
        row->Initialize(*achievements->FindRecord("distance1"), *log, "");
        log->displays.emplace_back(*row);
        engine->RunFrames(1);
    }
    AchievementDisplay* MakeRow(const std::string& name) {
        SceneObject& object = engine->CreateObject(name);
        auto child = [&](const char* part) -> SceneObject& {
            SceneObject& made = engine->CreateObject(name + part);
            made.GetTransform().SetParent(&object.GetTransform());
            return made;
        };
        AchievementDisplay& display = object.AddComponent<AchievementDisplay>();
        display.progressText = &child("Progress").AddComponent<Text>();
        display.timerText = &child("Timer").AddComponent<Text>();
        display.rewardValText = &child("Reward").AddComponent<Text>();
        display.achievementDesc = &child("Desc").AddComponent<Text>();
        display.claimDisplay = &child("Claim").AddComponent<Button>();
        SceneObject& bar = child("Bar");
        // The fill sits under a bar object of its own because the row hides the bar through the
        // fill's parent; placed directly under the row, it would take the whole row with it.
        SceneObject& fill = engine->CreateObject(name + "Fill");
        fill.GetTransform().SetParent(&bar.GetTransform());
        display.progressFill = &fill.AddComponent<Image>();
        display.claimedDisplay = &child("Claimed");
        display.inProgressDisplay = &child("InProgress");
        return &display;
    }
    int Coins() { return currency->GetCurrency(CurrencyType::Coins); }
    bool Shown(const Component* part) const { return part->GetObject().ActiveSelf(); }

    AchievmentLog* log = nullptr;
    AchievementDisplay* row = nullptr;
};

TEST_F(AchievementRow, AClaimPaysWaitsTenMinutesAndMovesToTheNextTier) {
    EXPECT_EQ(row->progressText->GetText(), "12/10");
    EXPECT_EQ(row->achievementDesc->GetText(), "Reach 10 distance");
    EXPECT_EQ(row->rewardValText->GetText(), "5");
    EXPECT_TRUE(Shown(row->claimDisplay.Get()));
    EXPECT_FALSE(Shown(row->timerText.Get()));
    const int coins = Coins();

    row->ClaimReward();
    EXPECT_EQ(Coins(), coins + 5);
    EXPECT_EQ(achievements->GetAchievementProgress("achieve"), 1);
    EXPECT_TRUE(achievements->HasCompleted("distance1"));
    // Noon plus ten minutes. The slot keeps the end of the wait as a time with its zone, not as a
    // remaining duration, so it still holds after a restart.
    EXPECT_EQ(Slot("distance").deadline, "2026-12-24T12:10:00+08:00");
    EXPECT_FALSE(Shown(row->claimDisplay.Get()));
    EXPECT_TRUE(Shown(row->timerText.Get()));
    EXPECT_TRUE(row->claimedDisplay->ActiveSelf());
    EXPECT_FALSE(row->progressFill->GetTransform().Parent()->GetObject().ActiveSelf());

    engine->RunFrames(1);  // 1/60 s later
    // About 599.98 s are left, and the display drops the fraction, so it reads 09:59 and not
    // 10:00.
    EXPECT_EQ(row->timerText->GetText(), "Next quest in 09:59");
    // 598 s and two frames after the claim, about 1.97 s remain, shown as 00:01. The row must
    // still be on the first tier.
    WallClock::Advance(9min + 58s);
    engine->RunFrames(1);
    EXPECT_EQ(row->timerText->GetText(), "Next quest in 00:01");
    EXPECT_EQ(row->AchievementId(), "distance1");

    // This passes the deadline, but the slot and the row move on only in the frame that follows.
    WallClock::Advance(2s);
    engine->RunFrames(1);
    EXPECT_EQ(Slot("distance").index, 2);
    EXPECT_EQ(row->AchievementId(), "distance2");
    EXPECT_EQ(row->progressText->GetText(), "12/20");  // the same day's progress
    // 12 / 20 = 0.6. The progress is kept while the goal doubles, so the new tier is not yet
    // claimable.
    EXPECT_FLOAT_EQ(row->progressFill->fillAmount, 0.6f);
    EXPECT_FALSE(Shown(row->claimDisplay.Get()));
    EXPECT_FALSE(Shown(row->timerText.Get()));
    EXPECT_TRUE(row->inProgressDisplay->ActiveSelf());
}

// ClaimReward pressed when it must not pay: the coins stay as they were after `setUp`.
struct ClaimCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing. It
    // takes the base fixture, since ClaimRules is declared only further down.
    void (*setUp)(AchievementRow&);
};

class ClaimRules : public AchievementRow, public ::testing::WithParamInterface<ClaimCase> {
public:
    // These steps are public members because the table's lambdas stand outside the class and
    // cannot reach the fixture's protected fields.
    void ClaimOnce() {
        row->ClaimReward();
        engine->RunFrames(1);
    }
    // The fixture has already logged 12, so this case holds only if a new value replaces the old
    // one: a sum of 21.9 or a kept maximum of 12 would reach the goal of 10.
    void BelowGoal() { achievements->LogAchievementParameter("distance", 9.9f); }
    // The deadline lies five minutes after the fixture's noon, so the row starts in the middle of
    // a wait although nothing was claimed in this run.
    void WaitFromAnEarlierStart() { row->Initialize(*row->currData, *log, "2026-12-24T12:05:00+08:00"); }
    void LastTierClaimedAndTimedOut() {
        achievements->LogAchievementParameter("survive", 40);
        row->Initialize(*achievements->FindRecord("survive1"), *log, "");
        row->ClaimReward();
        // Eleven minutes is past the ten-minute wait, so what blocks the second claim is the
        // completed record and no longer the timer.
        WallClock::Advance(11min);
        engine->RunFrames(1);  // the wait ends; there is no survive2, so the row keeps survive1
    }
};

TEST_P(ClaimRules, PayNothing) {
    GetParam().setUp(*this);
    // Read after the setup, because some setups make a paid claim of their own; only the claim
    // below must change nothing.
    const int coins = Coins();
    const int achieved = achievements->GetAchievementProgress("achieve");
    row->ClaimReward();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(achievements->GetAchievementProgress("achieve"), achieved);
}

// The downcasts hold because PayNothing passes itself, and that object is a ClaimRules.
const ClaimCase kClaims[] = {
    {"WhileTheWaitRuns", [](AchievementRow& t) { static_cast<ClaimRules&>(t).ClaimOnce(); }},
    {"BeforeTheGoal", [](AchievementRow& t) { static_cast<ClaimRules&>(t).BelowGoal(); }},
    {"DuringAWaitSavedBefore",
     [](AchievementRow& t) { static_cast<ClaimRules&>(t).WaitFromAnEarlierStart(); }},
    {"WhenAlreadyClaimed",
     [](AchievementRow& t) { static_cast<ClaimRules&>(t).LastTierClaimedAndTimedOut(); }},
};
INSTANTIATE_TEST_SUITE_P(Achievements, ClaimRules, ::testing::ValuesIn(kClaims), test::CaseName());

TEST_F(AchievementRow, TheWaitGoesOnWhileTheAppIsClosed) {
    row->ClaimReward();
    WallClock::Advance(4min);
    Restart();
    AchievementDisplay* again = MakeRow("Again");
    // The new row knows about the wait only through the slot's deadline. Four of the ten minutes
    // have passed, and the next frame takes a little off the remaining six, hence 05:59.
    again->Initialize(*achievements->FindRecord("distance1"), *log, Slot("distance").deadline);
    engine->RunFrames(1);
    EXPECT_EQ(again->timerText->GetText(), "Next quest in 05:59");
}

TEST_F(AchievementRow, AnUnreadableWaitCountsAsPassed) {
    LogCapture capture;
    row->Initialize(*row->currData, *log, "in ten minutes");
    EXPECT_TRUE(
        capture.Has(LogLevel::Warning,
                    "AchievementDisplay on Row: the wait of distance1 cannot be read (\"in ten minutes\" "
                    "needs a date, a time and a zone: end it with Z or an offset such as +08:00 "
                    "(2026-12-24T23:30:00+08:00)); it counts as passed"));
    // Initialize only reports the bad text; this frame's tick then treats the wait as over and
    // moves the slot to tier 2.
    engine->RunFrames(1);
    EXPECT_TRUE(achievements->HasTimedOut("distance1"));
    EXPECT_EQ(Slot("distance").index, 2);
}

TEST_F(AchievementRow, AGoalOfZeroShowsAFullBarAndIsReportedOnce) {
    quests->data[2].goal = 0;  // stunt1
    LogCapture capture;
    // Progress divided by a goal of 0 has no usable result, so the bar is set to full. Both calls
    // below refresh the row, yet the error may appear only once.
    row->UpdateData(*achievements->FindRecord("stunt1"));
    row->UpdateText();
    EXPECT_FLOAT_EQ(row->progressFill->fillAmount, 1.f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        capture.Has(LogLevel::Error,
                    "AchievementDisplay on Row: the achievement stunt1 has a goal of 0; its bar shows full"));
}

TEST_F(AchievementTest, ThePanelMakesARowPerSlotFromItsTemplate) {
    At("2026-12-24T12:00:00Z");
    Boot();
    TemplateLibrary& library = TemplateLibrary::Install(*engine, registry);
    auto rowTemplate = library.Create("QuestRow");
    rowTemplate->Root()->AddComponent<AchievementDisplay>();
    AchievmentLog& panel = engine->CreateObject("Panel").AddComponent<AchievmentLog>();
    // The template and the spawn area are set before the first frame, because that is when the
    // panel makes its rows.
    panel.achievementTemplate = rowTemplate;
    panel.spawnArea = &engine->CreateObject("Rows").GetTransform();
    engine->RunFrames(1);
    // An ASSERT, so that the loop below never indexes past a shorter list. The rows must come in
    // the same order as the slots.
    ASSERT_EQ(panel.displays.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(panel.displays[i]->AchievementId(), achievements->activeAchievements[i].GetTargetId());
    }
    panel.UpdateDisplay();  // nothing new: no second row per slot
    EXPECT_EQ(panel.displays.size(), 3u);
}

}  // namespace
}  // namespace ck
