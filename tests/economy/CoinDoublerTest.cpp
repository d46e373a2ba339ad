/*
 * Runs the win-screen panel that offers a higher coin multiplier in return for a rewarded ad. When
 * it starts, the panel counts the run in its save file, then looks at that count, the ad's
 * readiness and the multiplier in force to decide whether to show and what to offer. A tap asks
 * the ad manager for an ad, the simulated network answers it, and a finished ad raises the
 * currency manager's multiplier. Saved runs, ad readiness and multiplier must therefore be set
 * before MakePanel.
 */
#include "casualkit/core/SaveManager.h"
#include "casualkit/economy/CoinDoublerController.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/services/AdFormat.h"
#include "services/AdFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ck {
namespace {

// The win screen's coin doubler beside an ad manager whose interstitial cooldown has run out, so a
// ready rewarded placement counts as ready under the cooldown rule.
class CoinDoubler : public test::AdTest {
protected:
    CoinDoubler() {
        ads->isCounting = true;
        // The cooldown has to be over before a panel starts, since a panel that finds no ready ad
        // hides itself.
        RunFrames(5);
    }

    /// A panel with its two texts and its button, started on the next frame.
    CoinDoublerController& MakePanel() {
        // Created dormant so that the component does not start until its texts and button are
        // assigned; waking it and running one frame then starts it.
        SceneObject& object = engine->CreateObject("Doubler", nullptr, /*dormant=*/true);
        CoinDoublerController& made = object.AddComponent<CoinDoublerController>();
        made.nextMultiText = &engine->CreateObject("Next").AddComponent<Text>();
        made.currMultiText = &engine->CreateObject("Curr").AddComponent<Text>();
        made.addMultiButton = &engine->CreateObject("Offer").AddComponent<Button>();
        engine->Wake(object);
        RunFrames(1);
        panel = &made;
        return made;
    }

    // Null until MakePanel has run; it points at a component on an engine object and does not own
    // it.
    CoinDoublerController* panel = nullptr;
};

struct StartCase {
    std::string name;
    int savedRuns;  // -1: no "GameRuns" file yet
    bool adReady;
    int multiplier;
    bool shown;
    // The offer and offerTappable are compared only when the panel is shown.
    std::string offer;
    bool offerTappable;
};

// The test framework finds this overload by argument type and prints the case's name on a failure
// instead of its raw bytes.
void PrintTo(const StartCase& param, std::ostream* out) {
    *out << param.name;
}

class CoinDoublerStart : public CoinDoubler, public ::testing::WithParamInterface<StartCase> {};

TEST_P(CoinDoublerStart, CountsTheRunAndOffersOneMoreStep) {
    const StartCase& c = GetParam();
    if (c.savedRuns >= 0) {
        SaveManager::SaveData(c.savedRuns, CoinDoublerController::kSaveKey);
    }
    Simulator().SetReady("rewardedVideo", c.adReady);
    // The multiplier starts at 1, so the difference is added; a case of 1 adds 0.
    currency->AddMultiplier(c.multiplier - 1);
    MakePanel();
    // The run is counted and saved even when the panel ends up hidden.
    EXPECT_EQ(panel->attempts, c.savedRuns < 0 ? 1 : c.savedRuns + 1);
    EXPECT_EQ(SaveManager::LoadFile<int>(CoinDoublerController::kSaveKey), panel->attempts);
    EXPECT_EQ(panel->GetObject().ActiveSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(panel->nextMultiText->GetText(), c.offer);
        EXPECT_EQ(panel->currMultiText->GetText(), "x" + std::to_string(c.multiplier));
        EXPECT_EQ(panel->addMultiButton->interactable, c.offerTappable);
    }
}

// A missing file gives run 1, which hides the panel; one saved run gives run 2, which shows it. At
// the maximum of 4 the panel stays visible but its button is off. The last case is run 6, so the
// missing ad alone hides it.
INSTANTIATE_TEST_SUITE_P(
    Economy, CoinDoublerStart,
    ::testing::Values(StartCase{"FirstPanelOfAnInstallHides", -1, true, 1, false, "", true},
                      StartCase{"SecondPanelOffersTwo", 1, true, 1, true, "x2 Coins", true},
                      StartCase{"AtTheMaximumNoOffer", 1, true, 4, true, "Already reached max multiplier",
                                false},
                      StartCase{"NoAdReadyHides", 5, false, 1, false, "", true}),
    test::CaseName{});

struct AdCase {
    std::string name;
    AdResult result;
    int multiplierAfter;
};

void PrintTo(const AdCase& param, std::ostream* out) {
    *out << param.name;
}

class CoinDoublerAd : public CoinDoubler, public ::testing::WithParamInterface<AdCase> {};

// Two taps on the offer: one ad; only a finished one raises the multiplier, by one step.
TEST_P(CoinDoublerAd, OnlyAFinishedAdOfItsOwnRaisesTheMultiplier) {
    const AdCase& c = GetParam();
    // One saved run makes this the second, so the panel shows and can be tapped.
    SaveManager::SaveData(1, CoinDoublerController::kSaveKey);
    MakePanel();
    ASSERT_TRUE(panel->GetObject().ActiveSelf());
    Simulator().QueueResult(c.result);
    // Both taps come before the answer, so the second meets an ad that is still pending and must
    // not ask for another.
    panel->AddMultiByAd();
    panel->AddMultiByAd();
    Answer();
    EXPECT_EQ(Shown(), std::vector<std::string>{"rewardedVideo"});
    EXPECT_EQ(currency->CurrencyMultiplier(), c.multiplierAfter);
    EXPECT_EQ(panel->currMultiText->GetText(), "x" + std::to_string(c.multiplierAfter));

    // A rewarded ad someone else asked for grants the panel nothing.
    ads->ShowAd(AdFormat::Rewarded, true);
    Answer();
    // In the Finished case this must stay at 2; a panel that reacted to every rewarded ad could
    // reach 3.
    EXPECT_EQ(currency->CurrencyMultiplier(), c.multiplierAfter);
}

INSTANTIATE_TEST_SUITE_P(Economy, CoinDoublerAd,
                         ::testing::Values(AdCase{"Finished", AdResult::Finished, 2},
                                           AdCase{"Skipped", AdResult::Skipped, 1},
                                           AdCase{"Failed", AdResult::Failed, 1}),
                         test::CaseName{});

}  // namespace
}  // namespace ck
