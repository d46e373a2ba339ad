/*
 * Tests AdManager and the components around it against the ad simulator. One group covers when
 * interstitials show: the cooldown clock, trigger counters and the mid-game component. Another
 * covers the banner rule, its trigger and the popup that switches ads off. AdTest supplies a scene
 * that has already booted, so those tests change the running manager, whereas AdSettingsTest boots
 * late so that the "ads" section can be applied first. Results are mostly read from what the
 * simulator has shown or from the captured log.
 */
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"
#include "casualkit/services/AdFormat.h"
#include "casualkit/services/AdInterstatialData.h"
#include "casualkit/services/BannerTrigger.h"
#include "casualkit/services/MidSceneInterstatial.h"
#include "casualkit/services/NoAdPopupController.h"
#include "services/AdFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ck {
namespace {

using test::AdTest;

// Keeps the order of the entries and drops their levels, so a test can compare a whole sequence at
// once.
std::vector<std::string> LogTexts(const LogCapture& log) {
    std::vector<std::string> texts;
    for (const LogEntry& entry : log.Entries()) {
        texts.push_back(entry.text);
    }
    return texts;
}

// The interstitial cooldown: after `before`, is an interstitial ready (IsAdReady without ignoring the
// cooldown), and does ShowAd(Interstatial, false) show one?
struct CooldownCase {
    const char* name;
    std::function<void(AdTest&)> before;
    bool ready;
    bool shows;
};

// Each case runs in its own freshly booted scene, so clocks, switches and shown ads do not carry
// over.
class InterstitialCooldown : public AdTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(InterstitialCooldown, DecidesWhetherAnInterstitialShows) {
    const CooldownCase& c = GetParam();
    c.before(*this);
    // Asked before ShowAd, because showing an interstitial restarts the clock and would change the
    // answer.
    EXPECT_EQ(ads->IsAdReady(AdFormat::Interstatial, false), c.ready);
    // The setup may already have shown an interstitial, so only the difference counts.
    const std::size_t shown = Shown().size();
    ads->ShowAd(AdFormat::Interstatial, false);
    EXPECT_EQ(Shown().size() - shown, c.shows ? 1u : 0u);
}

// An interstitial shown, then `frames` frames with the clock running or not.
std::function<void(AdTest&)> AfterInterstitial(int frames, bool counting = true) {
    return [frames, counting](AdTest& fixture) {
        fixture.ads->ShowAd(AdFormat::Interstatial, false);
        fixture.ads->SetCounting(counting);
        fixture.RunFrames(frames);
    };
}

INSTANTIATE_TEST_SUITE_P(
    AdManager, InterstitialCooldown,
    ::testing::Values(
        // The clock starts at the cooldown: ShowAd lets it through, IsAdReady wants strictly more.
        CooldownCase{"RightAfterStart", [](AdTest&) {}, false, true},
        CooldownCase{"BelowTheCooldown", AfterInterstitial(3), false, false},
        CooldownCase{"ExactlyTheCooldown", AfterInterstitial(4), false, true},
        CooldownCase{"PastTheCooldown", AfterInterstitial(5), true, true},
        CooldownCase{"ClockStopped", AfterInterstitial(8, false), false, false},
        // Switched-off ads stop IsAdReady, not ShowAd.
        CooldownCase{"AdsSwitchedOff",
                     [](AdTest& fixture) {
                         // Builds the setup and calls it at once, so the cooldown has passed and
                         // the switch alone explains the result.
                         AfterInterstitial(5)(fixture);
                         fixture.ads->disableAds = true;
                     },
                     false, true},
        CooldownCase{"PlacementNotReady",
                     [](AdTest& fixture) {
                         // No interstitial is shown here: the clock goes from 1 to 2.25, well past
                         // the cooldown, leaving the placement as the only obstacle.
                         fixture.ads->SetCounting(true);
                         fixture.RunFrames(5);
                         fixture.Simulator().SetReady("interstatial", false);
                     },
                     false, false},
        CooldownCase{"NoPlacementId", [](AdTest& fixture) { fixture.ads->interstatialId.clear(); }, false,
                     false}),
    test::CaseName());

TEST_F(AdTest, RewardedAdsIgnoreTheCooldownAndTheSwitch) {
    // Starts the cooldown, so both later ads have to get past it.
    ads->ShowAd(AdFormat::Interstatial, false);
    ads->disableAds = true;
    // IsAdReady heeds the switch even for rewarded ads, while the ShowAd call below still shows
    // one.
    EXPECT_FALSE(ads->IsAdReady(AdFormat::Rewarded, true));
    ads->ShowAd(AdFormat::Rewarded, true);
    ads->ShowAd(AdFormat::Interstatial, true);  // an interstitial asked with the cooldown ignored too
    EXPECT_EQ(Shown(), (std::vector<std::string>{"interstatial", "rewardedVideo", "interstatial"}));
}

TEST_F(AdTest, TheCooldownClockCountsGameTime) {
    ads->ShowAd(AdFormat::Interstatial, false);
    ads->SetCounting(true);
    // Four frames of 0.25 s at half speed add 4 × 0.25 × 0.5 = 0.5 to a clock that the
    // interstitial set to zero.
    Time::SetTimeScale(0.5f);
    RunFrames(4);
    // The scale is global, so it is restored before the check.
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(ads->CurrAdCooldown(), 0.5f);
}

// A trigger counter over nine triggers: how many interstitials it has shown after each.
struct CounterCase {
    const char* name;
    int triggerCount;
    // Entry i is the running total after trigger i + 1, not whether that trigger showed an ad.
    std::vector<std::size_t> shownAfter;
};

class InterstitialCounter : public AdTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(InterstitialCounter, ShowsEveryNthTrigger) {
    const CounterCase& c = GetParam();
    AdInterstatialData counter;
    counter.id = "retries";
    counter.triggerCount = c.triggerCount;
    // No frames run in this test, so the clock stays at zero and a counter that respected the
    // cooldown would never show anything.
    ads->ShowAd(AdFormat::Interstatial, false);  // the cooldown runs, and the counter ignores it
    // Leaves the interstitial just shown out of the totals.
    const std::size_t before = Shown().size();
    std::vector<std::size_t> shownAfter;
    for (int i = 0; i < 9; ++i) {
        counter.HandleTrigger(false);
        shownAfter.push_back(Shown().size() - before);
    }
    EXPECT_EQ(shownAfter, c.shownAfter);
}

// With a count of 3, the third, sixth and ninth triggers show an ad, giving totals of 1, 2 and 3.
// A count of -1 turns the counter off.
INSTANTIATE_TEST_SUITE_P(AdManager, InterstitialCounter,
                         ::testing::Values(CounterCase{"EveryThird", 3, {0, 0, 1, 1, 1, 2, 2, 2, 3}},
                                           CounterCase{"EveryOne", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                           CounterCase{"Disabled", -1, {0, 0, 0, 0, 0, 0, 0, 0, 0}}),
                         test::CaseName());

TEST_F(AdTest, ACounterLogsItsProgressWhenAsked) {
    AdInterstatialData counter;
    counter.id = "retries";
    counter.triggerCount = 2;
    LogCapture log;
    counter.HandleTrigger(true);
    counter.HandleTrigger(true);
    // Progress is logged at Error level, so a search of the warnings would miss it.
    EXPECT_TRUE(log.Has(LogLevel::Error, "retries: 1/2"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "retries: 2/2"));
    // Reaching the target sets the count back to zero, ready for the next round.
    EXPECT_EQ(counter.currTriggerCount, 0);
}

// The banner rule: ready, ads on, and launched at least sessionsBeforeShowingBanner times.
struct BannerCase {
    const char* name;
    std::function<void(AdTest&)> before;
    bool visible;
};

class BannerRule : public AdTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerRule, DecidesWhetherTheBannerShows) {
    const BannerCase& c = GetParam();
    // Starts from the state in which the banner shows, with the launch count exactly at the limit.
    // The case's setup then runs and breaks one condition at most.
    ads->sessionsBeforeShowingBanner = 3;
    Player().sessionCount = 3;
    c.before(*this);
    ads->ShowBannerAd();
    EXPECT_EQ(Simulator().IsBannerVisible(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    AdManager, BannerRule,
    ::testing::Values(
        BannerCase{"EnoughLaunches", [](AdTest&) {}, true},
        BannerCase{"TooFewLaunches", [](AdTest& fixture) { fixture.Player().sessionCount = 2; }, false},
        BannerCase{"AdsSwitchedOff", [](AdTest& fixture) { fixture.ads->disableAds = true; }, false},
        BannerCase{"NotReady", [](AdTest& fixture) { fixture.Simulator().SetReady("banner", false); }, false},
        BannerCase{"NoPlacementId", [](AdTest& fixture) { fixture.ads->bannerId.clear(); }, false}),
    test::CaseName());

TEST_F(AdTest, ALoadedBannerIsUnloadedBeforeItShowsAgainAtTheBottom) {
    LogCapture log;
    ads->ShowBannerAd();
    ads->ShowBannerAd();
    // The second call hides and destroys the loaded banner before showing it again. Comparing the
    // entire log also proves that nothing was unloaded before the first show.
    EXPECT_EQ(LogTexts(log), (std::vector<std::string>{"Banner shown: banner", "Banner hidden",
                                                       "Banner destroyed", "Banner shown: banner"}));
    EXPECT_EQ(Simulator().GetBannerPosition(), BannerPosition::BottomCenter);
    // With false the banner disappears but stays loaded, unlike the unloading seen above.
    ads->HideBannerAd(false);
    EXPECT_FALSE(Simulator().IsBannerVisible());
    EXPECT_TRUE(Simulator().IsBannerLoaded());
}

TEST_F(AdTest, ABannerTriggerSetsTheBannerWhenItsSceneStarts) {
    engine->CreateObject("Shows").AddComponent<BannerTrigger>();
    // The trigger acts when it starts, which takes a frame after the component is added.
    RunFrames(1);
    EXPECT_TRUE(Simulator().IsBannerVisible());
    // bannerOn is set before the next frame runs, so the trigger already sees false when it
    // starts.
    engine->CreateObject("Hides").AddComponent<BannerTrigger>().bannerOn = false;
    RunFrames(1);
    EXPECT_FALSE(Simulator().IsBannerLoaded());
}

TEST_F(AdTest, AMidGameInterstitialWaitsForTheGameAndThenForEachCooldown) {
    engine->CreateObject("Ads").AddComponent<MidSceneInterstatial>();
    ads->SetCounting(true);
    // Takes the clock from 1 to 2, past the cooldown, so that the game not having started is all
    // that holds the ad back.
    RunFrames(4);
    EXPECT_TRUE(Shown().empty());  // ready since start, but no game has started
    levels->GameDoStart();
    RunFrames(1);  // shown at the first physics tick; the others see the cooldown start again
    EXPECT_EQ(Shown().size(), 1u);
    // Four frames bring the clock only to exactly 1, which is not strictly more than the cooldown.
    // The fifth, below, sees 1.25 and the second ad follows.
    RunFrames(4);
    EXPECT_EQ(Shown().size(), 1u);
    RunFrames(1);
    EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(AdTest, TheNoAdsPopupSwitchesAdsOffForTheRunAndPausesMeanwhile) {
    ads->ShowBannerAd();
    SceneObject& popup = engine->CreateObject("NoAdPopup");
    NoAdPopupController& controller = popup.AddComponent<NoAdPopupController>();
    // Lets the popup start, which sets the time scale to 0 and so pauses the game.
    RunFrames(1);
    EXPECT_EQ(Time::TimeScale(), 0);
    // Sets the manager's switch and also unloads the banner already on screen.
    controller.DisableAd();
    EXPECT_TRUE(ads->disableAds);
    EXPECT_FALSE(Simulator().IsBannerLoaded());
    // Closing the popup is what must bring the time scale back to 1.
    popup.SetActive(false);
    EXPECT_EQ(Time::TimeScale(), 1);
    // Asking again shows that the switch outlasts the popup and still blocks the banner.
    ads->ShowBannerAd();
    EXPECT_FALSE(Simulator().IsBannerVisible());
}

// The "ads" section of settings.json, read before the manager starts.
class AdSettingsTest : public test::ManagerTest {
protected:
    // Boot is left to the tests, because the manager picks up the settings and its own fields when
    // it starts.
    AdSettingsTest() {
        RegisterServicesTypes(registry);
        AdService::Install(nullptr);
        levels->levelList = MakeLevels(1);
        ads = &Child("AdManager").AddComponent<AdManager>();
    }
    ~AdSettingsTest() override {
        // The engine goes first, so no manager is alive while the settings and the service are
        // replaced.
        engine.reset();
        AdSettings::Configure(AdSettings{});
        AdService::Install(nullptr);
    }
    // Returns whether the section was applied without problems. Failing to load the JSON itself
    // fails the test separately, so false always points to the section.
    bool Apply(const std::string& json) {
        GameSettings settings;
        Diagnostics problems;
        EXPECT_TRUE(settings.Load(registry, json, "settings.json", problems));
        return ApplyServicesSettings(registry, settings);
    }

    AdManager* ads = nullptr;
};

TEST_F(AdSettingsTest, TheSectionSetsTheGameIdPlacementsAndResults) {
    ASSERT_TRUE(Apply(R"({ "ads": { "gameId": "1234567", "result": "skipped",
                                   "placements": [ { "id": "rewardedVideo" }, { "id": "interstatial", "ready": false } ] } })"));
    Boot();
    AdSimulator& simulator = *AdService::Simulator();
    EXPECT_EQ(simulator.GameId(), "1234567");
    EXPECT_FALSE(simulator.TestMode());
    EXPECT_TRUE(simulator.IsReady("rewardedVideo"));
    EXPECT_FALSE(simulator.IsReady("interstatial"));
    // A placement list replaces the default one, so the unlisted banner is not ready.
    EXPECT_FALSE(simulator.IsReady("banner"));

    std::vector<AdResult> results;
    // Declared after results, so the connection is dropped before the vector it writes to is
    // destroyed.
    ScopedConnection heard = AdManager::OnAdFinished.Connect(
        [&results](AdResult result, ObjectId) { results.push_back(result); }, root);
    ads->ShowAd(AdFormat::Rewarded, true);
    // The result reaches listeners during a frame, not inside ShowAd.
    engine->RunFrames(1);
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Skipped}));
}

TEST_F(AdSettingsTest, TheManagersOwnGameIdWins) {
    ASSERT_TRUE(Apply(R"({ "ads": { "gameId": "1234567" } })"));
    // Must be set before Boot, since the service receives its game id when the manager starts.
    ads->googleId = "7654321";
    Boot();
    EXPECT_EQ(AdService::Simulator()->GameId(), "7654321");
    EXPECT_TRUE(AdService::Simulator()->IsReady("banner"));  // the default placements
}

TEST_F(AdSettingsTest, ABadSectionIsReportedAndTheRestStillApplies) {
    LogCapture log;
    EXPECT_FALSE(Apply(R"({ "ads": { "gameId": "1234567", "result": "watched" } })"));
    // Accepts either level, so the test does not depend on how severe the report is.
    EXPECT_GE(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1u);
    // The valid gameId is kept although the unknown result was rejected.
    EXPECT_EQ(AdSettings::Current().gameId, "1234567");
    // Applying settings without the section also clears the id set above, instead of leaving the
    // earlier values in place.
    EXPECT_TRUE(Apply("{}"));  // no section: the defaults
    EXPECT_EQ(AdSettings::Current().gameId, "");
}

}  // namespace
}  // namespace ck
