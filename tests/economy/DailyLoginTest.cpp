#include "casualkit/data/Enumerations.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/economy/DailyLoginController.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/WallClock.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ck {
namespace {

// A booted game with a daily-login panel worth 50 coins; each case puts the wall clock where a
// `--now` setting would.
class DailyLogin : public test::ManagerTest {
protected:
    DailyLogin() {
        levels->levelList = MakeLevels(1);
        Boot();
    }
    ~DailyLogin() override { WallClock::UseSystemClock(); }

    static void At(const std::string& now) {
        std::string why;
        const auto setting = WallClock::Parse(now, why);
        ASSERT_TRUE(setting) << why;
        WallClock::Set(*setting);
    }
    DailyLoginController& MakePanel() {
        SceneObject& object = engine->CreateObject("DailyLogin", nullptr, /*dormant=*/true);
        DailyLoginController& made = object.AddComponent<DailyLoginController>();
        made.dailyReward = 50;
        made.xldRewardText = &engine->CreateObject("Reward").AddComponent<Text>();
        made.loadingSpinner = &engine->CreateObject("Spinner");
        made.claimButton = &engine->CreateObject("Claim").AddComponent<Button>();
        engine->Wake(object);
        engine->RunFrames(1);
        return made;
    }
    int Coins() { return currency->GetCurrency(CurrencyType::Coins); }
};

struct LoginCase {
    std::string name;
    std::string claimedAt;  // --now of the first claim
    std::string nextLogin;  // --now of the next start
    bool claimableAgain;
};

void PrintTo(const LoginCase& param, std::ostream* out) {
    *out << param.name;
}

class DailyLoginDays : public DailyLogin, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(DailyLoginDays, PaysOncePerLocalDay) {
    const LoginCase& c = GetParam();
    At(c.claimedAt);
    DailyLoginController& first = MakePanel();
    EXPECT_EQ(first.xldRewardText->GetText(), "50");
    EXPECT_TRUE(first.claimButton->interactable);
    EXPECT_FALSE(first.loadingSpinner->ActiveSelf());
    const int coins = Coins();
    first.ClaimDaily();
    first.ClaimDaily();  // the same day: nothing more
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_FALSE(first.claimButton->interactable);

    At(c.nextLogin);
    DailyLoginController& next = MakePanel();
    EXPECT_EQ(next.IsClaimable(), c.claimableAgain);
    EXPECT_EQ(next.claimButton->interactable, c.claimableAgain);
    next.ClaimDaily();
    EXPECT_EQ(Coins(), coins + (c.claimableAgain ? 100 : 50));
}

INSTANTIATE_TEST_SUITE_P(
    Economy, DailyLoginDays,
    ::testing::Values(
        LoginCase{"SameEvening", "2026-12-24T20:00:00+08:00", "2026-12-24T23:59:59+08:00", false},
        LoginCase{"JustAfterLocalMidnight", "2026-12-24T23:59:00+08:00", "2026-12-25T00:00:00+08:00", true},
        // Singapore's morning is still the previous UTC day: the local calendar decides.
        LoginCase{"BeforeUtcMidnightNextLocalDay", "2026-12-24T20:00:00+08:00", "2026-12-25T07:00:00+08:00",
                  true},
        // West of Greenwich the UTC date changes in the local evening: still the same local day.
        LoginCase{"AfterUtcMidnightSameLocalDay", "2026-12-24T10:00:00-05:00", "2026-12-24T22:00:00-05:00",
                  false},
        LoginCase{"DaysLater", "2026-12-24T10:00:00-05:00", "2026-12-28T10:00:00-05:00", true},
        // A clock put back before the claim waits for the claim's next midnight.
        LoginCase{"ClockPutBack", "2026-12-24T10:00:00+00:00", "2026-12-23T10:00:00+00:00", false}),
    test::CaseName{});

TEST_F(DailyLogin, ANonPositiveRewardIsAnErrorAndPaysNothing) {
    At("2026-12-24T10:00:00+00:00");
    DailyLoginController& panel = MakePanel();
    panel.dailyReward = 0;
    const int coins = Coins();
    LogCapture log;
    panel.ClaimDaily();
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "DailyLoginController on DailyLogin: dailyReward is 0; there is nothing to claim"));
    EXPECT_TRUE(panel.IsClaimable());
}

}  // namespace
}  // namespace ck
