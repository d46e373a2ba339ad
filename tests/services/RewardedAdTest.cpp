/*
 * Runs rewarded ads against a simulated ad service and checks who hears the result and who is
 * paid. Tests queue a result if they need a particular one, ask for an ad, then call Answer(),
 * which delivers the result. The base fixture records what AdManager::OnAdFinished raises in a
 * vector, so a test can count the endings and compare requester ids. CoinBonus puts two
 * ContinueDisplay popups on one wallet to show that payment follows the requester id, and
 * AdButtons drives the same manager through ButtonFunc.
 */
#include "casualkit/core/ButtonFunc.h"
#include "casualkit/data/Enumerations.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/ContinueDisplay.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"
#include "casualkit/services/AdFormat.h"
#include "services/AdFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ck {
namespace {

// The ad manager's rewarded ads, heard as OnAdFinished's (result, requester) pairs.
class RewardedAdTest : public test::AdTest {
protected:
    RewardedAdTest() {
        heard = AdManager::OnAdFinished.Connect(
            [this](AdResult result, ObjectId requester) { finished.emplace_back(result, requester); }, root);
    }

    std::vector<std::pair<AdResult, ObjectId>> finished;
    // Declared after finished, so it is destroyed first: the vector that the lambda appends to
    // still exists when the connection goes.
    ScopedConnection heard;
};

// How a rewarded ad ends: what is logged, and that its requester hears the result either way.
struct EndCase {
    const char* name;
    AdResult result;
    LogLevel level;
    // The level above is compared only when there is a line to look for, so the Finished row's
    // Info has no effect.
    const char* line;  // empty: nothing logged
};

// The fixture already brings in the gtest Test base, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class RewardedEnd : public RewardedAdTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RewardedEnd, ReachesItsRequesterOnceWithTheResult) {
    const EndCase& c = GetParam();
    Component& requester = root->AddComponent<ButtonFunc>();
    Simulator().QueueResult(c.result);
    LogCapture log;
    ASSERT_TRUE(ads->RequestRewarded(requester));
    // The request stays pending from the accepted call until the answer, and this is the state
    // that refuses a second request.
    EXPECT_TRUE(ads->IsRewardPending(requester));
    EXPECT_TRUE(finished.empty());  // never from inside the request
    Answer();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].first, c.result);
    EXPECT_EQ(finished[0].second, requester.Id());
    EXPECT_FALSE(ads->IsRewardPending(requester));
    if (*c.line != '\0') {
        EXPECT_TRUE(log.Has(c.level, c.line));
    }
    // Counts all errors, so a failed ad must log its failure line and nothing more, and the other
    // two endings must log no error.
    EXPECT_EQ(log.Count(LogLevel::Error), c.result == AdResult::Failed ? 1u : 0u);
    // A second answer with no request outstanding must not raise the event again.
    Answer();
    EXPECT_EQ(finished.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    AdManager, RewardedEnd,
    ::testing::Values(EndCase{"Finished", AdResult::Finished, LogLevel::Info, ""},
                      EndCase{"Skipped", AdResult::Skipped, LogLevel::Info, "rewardedVideo ad skipped"},
                      EndCase{"Failed", AdResult::Failed, LogLevel::Error, "rewardedVideo ad failed!"}),
    test::CaseName());

// The skip is logged as for a rewarded ad, but OnAdFinished stays silent, so its listeners need
// not check the ad format.
TEST_F(RewardedAdTest, AnInterstitialEndRaisesNothing) {
    Simulator().QueueResult(AdResult::Skipped);
    LogCapture log;
    ads->ShowAd(AdFormat::Interstatial, true);
    Answer();
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(log.Has(LogLevel::Info, "interstatial ad skipped"));
}

TEST_F(RewardedAdTest, AServiceErrorIsLoggedWithItsOwnMessage) {
    // With the placement not ready, two errors are expected: the service's own message and the
    // manager's general failure line.
    Simulator().SetReady("rewardedVideo", false);
    LogCapture log;
    ads->ShowAd(AdFormat::Rewarded, true);
    Answer();
    EXPECT_TRUE(log.Has(LogLevel::Error, "rewardedVideo is not ready"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "rewardedVideo ad failed!"));
    ASSERT_EQ(finished.size(), 1u);  // a failed ad still ends, for no one
    EXPECT_TRUE(finished[0].second.IsNull());
}

TEST_F(RewardedAdTest, ASecondRequestWhilePendingIsRefused) {
    Component& requester = root->AddComponent<ButtonFunc>();
    ASSERT_TRUE(ads->RequestRewarded(requester));
    LogCapture log;
    EXPECT_FALSE(ads->RequestRewarded(requester));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "AdManager: Managers already waits for a rewarded ad"));
    // The refused request must not reach the service either: one ad shown, and below, one result
    // for it.
    EXPECT_EQ(Shown().size(), 1u);
    Answer();
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_TRUE(ads->RequestRewarded(requester));  // ended: it may ask again
}

TEST_F(RewardedAdTest, WithoutARewardedPlacementNothingIsRequested) {
    Component& requester = root->AddComponent<ButtonFunc>();
    // Without the id the request is turned down before it becomes pending; a requester left
    // pending here would wait for an answer that cannot come.
    ads->rewardedId.clear();
    LogCapture log;
    EXPECT_FALSE(ads->RequestRewarded(requester));
    EXPECT_FALSE(ads->IsRewardPending(requester));
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "AdManager: no rewarded placement id; Managers gets no ad"));
}

// Two continue popups' coin bonuses in one wallet: A is worth 5 coins, B 7, so the wallet tells who
// was paid. Each pays for a finished ad of its own asking, once.
class CoinBonus : public RewardedAdTest {
protected:
    CoinBonus() {
        a = &MakeDisplay("A", 5);
        b = &MakeDisplay("B", 7);
        RunFrames(1);  // both start (hiding their buttons) and listen
        // The rewards are set again after the first frame, so the amounts the tests rely on hold
        // whatever starting did to the field. The wallet is read last, which keeps set-up out of
        // Paid().
        a->coinReward = 5;
        b->coinReward = 7;
        coins = currency->GetCurrency(CurrencyType::Coins);
    }
    ContinueDisplay& MakeDisplay(const std::string& name, int reward) {
        SceneObject& popup = engine->CreateObject(name);
        ContinueDisplay& display = popup.AddComponent<ContinueDisplay>();
        // The text and button are assigned before the constructor runs a frame, so they are in
        // place when the display starts and hides its button.
        display.coinRewardText = &engine->CreateObject(name + "Reward").AddComponent<Text>();
        display.doubleCoinsBtn = &engine->CreateObject(name + "Button");
        display.coinReward = reward;
        return display;
    }
    // The change since the fixture was built, summed over both popups: 7 for B and later 5 for A
    // reads as 12.
    int Paid() { return currency->GetCurrency(CurrencyType::Coins) - coins; }
    static std::string Line(const ContinueDisplay& display) {
        return display.coinRewardText.Get()->GetText();
    }

    ContinueDisplay* a = nullptr;
    ContinueDisplay* b = nullptr;
    int coins = 0;
};

TEST_F(CoinBonus, TwoTapsShowOneAdAndPayOnce) {
    a->DoubleRewardAd();
    a->DoubleRewardAd();
    EXPECT_EQ(Shown().size(), 1u);
    Answer();
    EXPECT_EQ(Paid(), 5);
    // The line shows the doubled reward, 5 + 5 = 10, while the wallet gains only the extra 5.
    EXPECT_EQ(Line(*a), "+ 10");
    EXPECT_EQ(Line(*b), "");
}

TEST_F(CoinBonus, AnAdAskedForByOneDoesNotPayTheOther) {
    a->DoubleRewardAd();
    Answer();
    EXPECT_EQ(Paid(), 5);
    EXPECT_EQ(Line(*b), "");
}

TEST_F(CoinBonus, EachIsPaidForItsOwnAdOnly) {
    // Only one result is queued, so it goes to A's ad; B's ad has none queued and ends as
    // finished, which pays 7.
    Simulator().QueueResult(AdResult::Skipped);  // A's ad, shown first
    a->DoubleRewardAd();
    b->DoubleRewardAd();
    Answer();
    EXPECT_EQ(Paid(), 7);
    EXPECT_EQ(Line(*a), "");
    a->DoubleRewardAd();  // a skipped ad ended A's request: it may ask again
    Answer();
    EXPECT_EQ(Paid(), 12);
}

// The event is still raised, but with a null requester id, which matches neither popup.
TEST_F(CoinBonus, AnAdShownWithoutARequesterPaysNoOne) {
    ads->ShowAd(AdFormat::Rewarded, true);
    Answer();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(Paid(), 0);
}

TEST_F(CoinBonus, ADisabledPopupHearsNothing) {
    a->DoubleRewardAd();
    // Disabled after asking and before the answer, so the request was accepted and only the
    // listening has stopped.
    a->GetObject().SetActive(false);
    Answer();
    EXPECT_EQ(Paid(), 0);
}

// The menu buttons that ask for ads.
class AdButtons : public RewardedAdTest {
protected:
    AdButtons() { buttons = &root->AddComponent<ButtonFunc>(); }
    ButtonFunc* buttons = nullptr;
};

TEST_F(AdButtons, PlayAdIgnoresTheCooldownAndNamesAMissingPlacement) {
    buttons->PlayAd(AdFormat::Interstatial);
    buttons->PlayAd(AdFormat::Interstatial);
    // Both calls show an ad, although the second follows at once; compare OpenNextLevel below,
    // where the second is held back.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"interstatial", "interstatial"}));
    ads->bannerId.clear();
    LogCapture log;
    buttons->PlayAd(AdFormat::Banner);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Ad Empty"));
    // Still the two interstitials from above: the banner without an id was not shown.
    EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(AdButtons, StartLevelRunsTheInterstitialClock) {
    buttons->StartLevel();
    EXPECT_TRUE(ads->isCounting);
}

TEST_F(AdButtons, NextLevelAsksForAnInterstitialUnderTheCooldown) {
    buttons->OpenNextLevel();
    buttons->OpenNextLevel();  // a double tap: the cooldown has just started again
    EXPECT_EQ(Shown(), (std::vector<std::string>{"interstatial"}));
    EXPECT_EQ(levels->currLevel, 1);
}

}  // namespace
}  // namespace ck
