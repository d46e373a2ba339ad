#include "casualkit/data/AchievementData.h"
#include "casualkit/economy/AchievementDisplay.h"
#include "casualkit/economy/AchievementManager.h"
#include "casualkit/economy/AchievmentLog.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/WallClock.h"
#include "casualkit/services/AdFormat.h"
#include "services/AdFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ck {
namespace {

// A quest row whose "distance1" was just claimed, so its ten-minute wait runs, beside an ad manager
// over the ad simulator. The wall clock stands still unless a test moves it.
class QuestAdSkip : public test::AdTest {
protected:
    QuestAdSkip() {
        std::string why;
        WallClock::Set(*WallClock::Parse("2026-12-24T12:00:00+08:00", why));
        auto records = std::make_shared<AchievementDatabase>();
        for (int tier = 1; tier <= 2; ++tier) {
            AchievementData record;
            record.id = "distance" + std::to_string(tier);
            record.type = "distance";
            record.goal = 10 * tier;
            records->data.push_back(record);
        }
        quests = &Child("AchievementManager").AddComponent<AchievementManager>();
        quests->achievementDB = records;
        RunFrames(1);
        quests->LogAchievementParameter("distance", 12);
        log = &engine->CreateObject("Panel").AddComponent<AchievmentLog>();
        row = &engine->CreateObject("Row").AddComponent<AchievementDisplay>();
        row->Initialize(*quests->FindRecord("distance1"), *log, "");
        log->displays.emplace_back(*row);
        RunFrames(1);
        row->ClaimReward();
    }
    ~QuestAdSkip() override { WallClock::UseSystemClock(); }

    int Tier() const { return quests->activeAchievements.at(0).index; }

    AchievementManager* quests = nullptr;
    AchievmentLog* log = nullptr;
    AchievementDisplay* row = nullptr;
};

TEST_F(QuestAdSkip, AFinishedAdEndsTheWaitOnceAndTwoTapsShowOneAd) {
    ASSERT_TRUE(row->isCounting);
    row->AdSkip();
    row->AdSkip();
    EXPECT_TRUE(row->requestedAd);
    Answer();  // the ad ends; the row's tick in the same frame already sees the wait over
    Answer();
    EXPECT_EQ(Shown(), std::vector<std::string>{"rewardedVideo"});
    EXPECT_FALSE(row->requestedAd);
    EXPECT_FALSE(row->isCounting);
    EXPECT_EQ(Tier(), 2);
    EXPECT_EQ(row->AchievementId(), "distance2");

    // No wait runs any more: a tap asks for nothing, and the slot moves no further.
    row->AdSkip();
    Answer();
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Tier(), 2);
}

struct NoSkipCase {
    std::string name;
    AdResult result;
};

void PrintTo(const NoSkipCase& param, std::ostream* out) {
    *out << param.name;
}

class QuestAdNoSkip : public QuestAdSkip, public ::testing::WithParamInterface<NoSkipCase> {};

TEST_P(QuestAdNoSkip, LeavesTheWaitRunning) {
    Simulator().QueueResult(GetParam().result);
    row->AdSkip();
    Answer();
    Answer();
    EXPECT_FALSE(row->requestedAd);
    EXPECT_TRUE(row->isCounting);
    EXPECT_EQ(Tier(), 1);
    EXPECT_GT(row->GetTimeRemaining(), 0);

    // An ad that someone else asked for (here: none) ends nobody's wait, even watched to the end.
    ads->ShowAd(AdFormat::Rewarded, true);
    Answer();
    Answer();
    EXPECT_TRUE(row->isCounting);
    EXPECT_EQ(Tier(), 1);

    // The row may ask again, and a finished ad then ends the wait.
    row->AdSkip();
    Answer();
    Answer();
    EXPECT_EQ(Tier(), 2);
}

INSTANTIATE_TEST_SUITE_P(Achievements, QuestAdNoSkip,
                         ::testing::Values(NoSkipCase{"Skipped", AdResult::Skipped},
                                           NoSkipCase{"Failed", AdResult::Failed}),
                         test::CaseName{});

}  // namespace
}  // namespace ck
