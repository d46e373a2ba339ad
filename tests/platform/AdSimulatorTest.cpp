/*
 * Drives a simulated ad service and checks what a recording listener hears from it. Calls such as
 * Show, SetReady and Initialize change the simulator's state at once, but their events wait for
 * the next Update, so the tests make their calls first, then update, then compare the heard lines
 * in order. A parameterized suite covers how queued results and the settings' result are shared
 * out among shows. The last test leaves the local simulator aside and works on the process-wide
 * service, which the fixture resets around each test because settings and service outlive a single
 * test.
 */
#include "casualkit/platform/AdSettings.h"
#include "casualkit/platform/AdSimulator.h"
#include "casualkit/platform/Log.h"
#include "support/AdRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ck {
namespace {

using Heard = std::vector<std::string>;

// A simulator with the default placements ("banner", "rewardedVideo", "interstatial", all ready)
// and a listener; the installed service is a fresh simulator during each test.
class AdSimulatorTest : public ::testing::Test {
protected:
    // The settings are reset before the service is installed, because a freshly installed
    // simulator takes the settings in force at that moment. In the other order it could start with
    // a previous test's placements.
    AdSimulatorTest() {
        AdSettings::Configure(AdSettings{});
        AdService::Install(nullptr);
        simulator.AddListener(listener);
    }
    // Puts the shared settings and service back to their defaults, so a test that changed them
    // leaves nothing for the next user of either.
    ~AdSimulatorTest() override {
        AdSettings::Configure(AdSettings{});
        AdService::Install(nullptr);
    }

    // Separate from the simulator that AdService holds. Configuring or updating this one leaves
    // the installed one alone.
    AdSimulator simulator;
    test::AdRecorder listener;
};

TEST_F(AdSimulatorTest, AnAdEndsAtTheNextUpdateNeverInsideShow) {
    LogCapture log;
    simulator.Show("rewardedVideo");
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(log.Has(LogLevel::Info, "Ad shown: rewardedVideo"));
    simulator.Update();
    EXPECT_EQ(listener.heard, (Heard{"start rewardedVideo", "finish rewardedVideo finished"}));
    // The events were used up by the first update, so the count stays at two.
    simulator.Update();
    EXPECT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(simulator.Shown(), (std::vector<std::string>{"rewardedVideo"}));
}

// Which result each of three shows gets: queued results are taken oldest first by the first show
// they fit (their placement, or any when they name none); the settings' result after that.
struct ResultCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    AdResult settingsResult;
    // Each entry is a result and the placement it is meant for; an empty placement fits any show.
    std::vector<std::pair<AdResult, std::string>> queued;
    Heard finishes;  // of the shows: rewardedVideo, interstatial, rewardedVideo
};

class AdResults : public AdSimulatorTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(AdResults, FollowTheQueueThenTheSettings) {
    const ResultCase& c = GetParam();
    AdSettings settings;
    settings.result = c.settingsResult;
    simulator.Configure(settings);
    for (const auto& [result, placement] : c.queued) {
        simulator.QueueResult(result, placement);
    }
    for (const char* placement : {"rewardedVideo", "interstatial", "rewardedVideo"}) {
        // All three shows are requested before the single Update, so one pass delivers their
        // finishes in the order of the shows.
        simulator.Show(placement);
    }
    simulator.Update();
    Heard finishes;
    for (const std::string& line : listener.heard) {
        if (line.starts_with("finish ")) {
            // "finish " is seven characters long, so "finish rewardedVideo skipped" is kept as
            // "rewardedVideo skipped". Start lines are dropped.
            finishes.push_back(line.substr(7));
        }
    }
    EXPECT_EQ(finishes, c.finishes);
}

// In QueuedForAPlacementWaitsForIt the first show, rewardedVideo, passes over the Skipped entry
// because it names interstatial, and takes Failed. The second show then takes Skipped, and the
// third finds the queue empty and gets the settings' Finished.
INSTANTIATE_TEST_SUITE_P(
    Simulator, AdResults,
    ::testing::Values(ResultCase{"SettingsOnly",
                                 AdResult::Skipped,
                                 {},
                                 {"rewardedVideo skipped", "interstatial skipped", "rewardedVideo skipped"}},
                      ResultCase{"OneQueuedForAnyPlacement",
                                 AdResult::Finished,
                                 {{AdResult::Failed, ""}},
                                 {"rewardedVideo failed", "interstatial finished", "rewardedVideo finished"}},
                      ResultCase{"QueuedForAPlacementWaitsForIt",
                                 AdResult::Finished,
                                 {{AdResult::Skipped, "interstatial"}, {AdResult::Failed, ""}},
                                 {"rewardedVideo failed", "interstatial skipped", "rewardedVideo finished"}},
                      ResultCase{"SeveralInOrder",
                                 AdResult::Finished,
                                 {{AdResult::Skipped, "rewardedVideo"}, {AdResult::Failed, "rewardedVideo"}},
                                 {"rewardedVideo skipped", "interstatial finished", "rewardedVideo failed"}}),
    [](const ::testing::TestParamInfo<ResultCase>& param) { return std::string(param.param.name); });

TEST_F(AdSimulatorTest, APlacementThatIsNotReadyFailsAndKeepsTheQueuedResult) {
    simulator.SetReady("rewardedVideo", false);
    // Queued without a placement, so either of the next two shows could have used it up if failing
    // took a result from the queue.
    simulator.QueueResult(AdResult::Skipped);
    simulator.Show("rewardedVideo");
    simulator.Show("unknown");
    simulator.Update();
    // A refused show reports an error and then a failed finish, with no start. A name the
    // simulator has never heard of is treated like a placement that is not ready.
    EXPECT_EQ(listener.heard, (Heard{"error rewardedVideo is not ready", "finish rewardedVideo failed",
                                     "error unknown is not ready", "finish unknown failed"}));
    EXPECT_TRUE(simulator.Shown().empty());

    listener.heard.clear();
    simulator.SetReady("rewardedVideo", true);
    simulator.Show("rewardedVideo");
    simulator.Update();
    // The default settings would give "finished", so "skipped" proves that the queued result
    // survived both refusals. The "ready" line comes from SetReady and waited for the same Update.
    EXPECT_EQ(listener.heard,
              (Heard{"ready rewardedVideo", "start rewardedVideo", "finish rewardedVideo skipped"}));
}

TEST_F(AdSimulatorTest, ReadinessComesFromTheSettingsAndChangesPerPlacementOrForAll) {
    AdSettings settings;
    // This list replaces the default placements instead of adding to them, which is why the banner
    // is no longer ready below.
    settings.placements = {{"rewardedVideo", false}, {"interstatial", true}};
    simulator.Configure(settings);
    EXPECT_FALSE(simulator.IsReady("rewardedVideo"));
    EXPECT_TRUE(simulator.IsReady("interstatial"));
    EXPECT_FALSE(simulator.IsReady("banner"));  // not listed

    // An empty name addresses every known placement.
    simulator.SetReady("", false);
    EXPECT_FALSE(simulator.IsReady("interstatial"));
    // A placement that the settings did not list can still be made ready by name.
    simulator.SetReady("banner", true);
    EXPECT_TRUE(simulator.IsReady("banner"));
}

TEST_F(AdSimulatorTest, InitializeKeepsTheGameAndReportsTheReadyPlacements) {
    // Making a placement unready sends no event; it only keeps the banner out of the ready lines
    // that Initialize produces.
    simulator.SetReady("banner", false);
    simulator.Initialize("1234567", false);
    EXPECT_TRUE(simulator.IsInitialized());
    EXPECT_EQ(simulator.GameId(), "1234567");
    simulator.Update();
    EXPECT_EQ(listener.heard, (Heard{"ready rewardedVideo", "ready interstatial"}));
}

TEST_F(AdSimulatorTest, TheBannerIsAVisibleStateThatTheLogFollows) {
    LogCapture log;
    int shown = 0;
    // Visibility, loading and the placement name change inside the call, while the callback waits
    // for Update just as listener events do.
    simulator.ShowBanner("banner", [&shown] { ++shown; });
    EXPECT_TRUE(simulator.IsBannerVisible());
    EXPECT_TRUE(simulator.IsBannerLoaded());
    EXPECT_EQ(simulator.BannerPlacement(), "banner");
    EXPECT_EQ(shown, 0);
    simulator.Update();
    EXPECT_EQ(shown, 1);

    // Hiding with false keeps the banner loaded; hiding with true unloads it as well. Each real
    // change writes one log line.
    simulator.HideBanner(false);
    EXPECT_FALSE(simulator.IsBannerVisible());
    EXPECT_TRUE(simulator.IsBannerLoaded());
    simulator.HideBanner(true);
    EXPECT_FALSE(simulator.IsBannerLoaded());
    simulator.HideBanner(true);  // nothing left to hide: no more lines
    std::vector<std::string> lines;
    for (const LogEntry& entry : log.Entries()) {
        lines.push_back(entry.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Banner shown: banner", "Banner hidden", "Banner destroyed"}));

    simulator.SetReady("banner", false);
    simulator.ShowBanner("banner", nullptr);
    simulator.Update();
    EXPECT_FALSE(simulator.IsBannerVisible());
    // The second "banner" is the placement's name, after the fixed word "Banner".
    EXPECT_EQ(listener.heard.back(), "error Banner banner is not ready");
}

TEST_F(AdSimulatorTest, AListenerRemovedHearsNothingMore) {
    simulator.Show("interstatial");
    // The show's events are already pending here. Listeners are looked up at delivery, not at
    // Show, so removal also cuts off events from earlier calls.
    simulator.RemoveListener(listener);
    simulator.Update();
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(AdSimulatorTest, TheInstalledServiceIsTheSimulatorUntilAnotherIsInstalled) {
    AdSettings settings;
    settings.result = AdResult::Skipped;
    settings.placements = {{"video", true}};
    AdSettings::Configure(settings);  // reaches the installed simulator at once
    ASSERT_NE(AdService::Simulator(), nullptr);
    EXPECT_TRUE(AdService::Simulator()->IsReady("video"));
    EXPECT_FALSE(AdService::Simulator()->IsReady("rewardedVideo"));

    // Simulator() goes by how the service was installed, not by its type: an AdSimulator handed in
    // from outside still gives null. Install takes ownership of it.
    AdService::Install(std::make_unique<AdSimulator>());  // any other service: not "the" simulator
    EXPECT_EQ(AdService::Simulator(), nullptr);
    AdService::Install(nullptr);
    ASSERT_NE(AdService::Simulator(), nullptr);
    EXPECT_TRUE(AdService::Simulator()->IsReady("video"));  // a fresh one takes the build's settings
}

}  // namespace
}  // namespace ck
