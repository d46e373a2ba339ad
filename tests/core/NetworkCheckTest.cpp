/*
 * Drives the boot's check of time and published version through real local web servers and looks
 * at which scene opens. RunCheck sets the addresses, boots, starts the check and pumps frames
 * until a scene appears. The time is judged first: if it fails, the no-connection popup opens and
 * the app state stays Valid. Once the time is in, the published version decides between Valid,
 * Outdated and NoNet. Two tables cover the replies of each server, and single tests cover missing
 * addresses and managers.
 */
#include "casualkit/core/GameManager.h"
#include "casualkit/data/AppVersionData.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/ServiceSettings.h"
#include "casualkit/platform/VersionRecord.h"
#include "casualkit/platform/WallClock.h"
#include "casualkit/platform/WebRequests.h"
#include "casualkit/services/FirebaseManager.h"
#include "support/LocalWebServer.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace ck {
namespace {

using test::LocalWebServer;
using test::ServerReply;

constexpr const char* kTime = "2026-12-24T23:30:00Z";

// The boot's network check against real servers on 127.0.0.1: the level flow's managers with a
// cloud-data manager beside them, the loading screen and the no-connection popup registered as
// scenes, and time-outs short enough that silence fails in a third of a second.
class NetworkCheckTest : public test::ManagerTest {
protected:
    // The scenes are registered empty, since the tests only ask which one is loaded.
    NetworkCheckTest() {
        for (const char* name : {"LoadingScreen", "NoConnectionPopup"}) {
            RegisterEmptyScene(name);
        }
        levels->levelList = MakeLevels(1);
        game->appVersion = std::make_shared<AppVersionData>();
        game->appVersion->bundleId = "1.3";
    }
    // Service settings and web requests are shared by the whole process, so both are put back
    // here; otherwise the short time-outs and any open request would reach the next test.
    ~NetworkCheckTest() override {
        ServiceSettings::Configure(ServiceSettings{});
        WebRequests::Reset();
    }

    /// Boots with the cloud-data manager fetching from `versionUrl`, then calls CheckTime with
    /// `timeUrl` as the time source and runs frames until one of the two scenes is open (or three
    /// real seconds have gone by). The scene that opened; empty for none.
    std::string RunCheck(const std::string& timeUrl, const std::string& versionUrl, bool withCloud = true) {
        ServiceSettings settings;
        settings.versionServer = versionUrl;
        settings.connectTimeout = 0.5f;
        settings.readTimeout = 0.3f;
        // Configured before Boot, so the managers that start there already see the test's address
        // and time-outs.
        ServiceSettings::Configure(settings);
        if (withCloud) {
            // Without the cloud manager this pointer stays null, so a test that reads it must keep
            // withCloud true.
            cloud = &Child("FirebaseManager").AddComponent<FirebaseManager>();
        }
        game->timeServer = timeUrl;
        Boot();
        game->CheckTime();
        // The servers answer in real time, so the limit is measured on a clock that does not jump
        // when the system time is changed.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < giveUp) {
            engine->RunFrames(1);
            for (const char* scene : {"LoadingScreen", "NoConnectionPopup"}) {
                if (engine->Scenes().IsLoaded(scene)) {
                    return scene;
                }
            }
            // A short pause keeps the loop from spinning at full speed while a reply is on its
            // way.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return {};
    }

    // Compares the level and the whole text, so a message that differs by one character does not
    // count.
    bool Logged(LogLevel level, const std::string& text) const {
        const auto& entries = log.Entries();
        return std::any_of(entries.begin(), entries.end(),
                           [&](const LogEntry& entry) { return entry.level == level && entry.text == text; });
    }

    // Being a member, it captures before the constructor's body runs, and so covers everything
    // logged during the boot.
    LogCapture log;
    FirebaseManager* cloud = nullptr;
};

struct TimeCase {
    std::string name;
    ServerReply time;
    std::string scene;
    LogLevel level;
    std::string logged;  // "{url}" stands for the time source's address
};

class TimeSourceTest : public NetworkCheckTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeSourceTest, RepliesDecideTheBoot) {
    const TimeCase& c = GetParam();
    // The version server publishes the app's own 1.3, which passes, so the time reply alone
    // decides the scene.
    LocalWebServer timeSource(c.time);
    LocalWebServer versions(ServerReply::Answer(200, VersionRecord::Write("1.3")));
    const std::string url = timeSource.Url("/time");
    EXPECT_EQ(RunCheck(url, versions.Url("/version")), c.scene);
    std::string expected = c.logged;
    // The address is known only once the server runs, so the 5 characters of "{url}" are swapped
    // here. Texts without the mark stay as they are.
    if (const std::size_t at = expected.find("{url}"); at != std::string::npos) {
        expected.replace(at, 5, url);
    }
    EXPECT_TRUE(Logged(c.level, expected)) << expected;
    // The time check alone never marks the app outdated or offline.
    EXPECT_EQ(game->CurrAppState(), AppState::Valid);
    // A server time is expected only after a good reply; in the other cases there is none to
    // compare.
    if (c.scene == "LoadingScreen") {
        EXPECT_EQ(WallClock::Format(game->ServerTimeStart(), std::chrono::minutes{0}),
                  "2026-12-24T23:30:00+00:00");
    }
}

// This string and the next stand above the table that uses them, because objects at namespace
// scope in one source file are initialised in the order they are defined.
const std::string kReceived = std::string("Time received (UTC): ") + kTime;
// The 0.3 s repeats the readTimeout set in RunCheck, so the two have to change together.
const std::string kNoReply = "GET {url}: no reply (the connection closed, or nothing came within 0.3 s)";

// Control characters are logged as "?": the final newline turns into one while the date still
// parses, and the escape byte in "soon\x1b[2J" gives "soon?[2J". The slow reply takes 0.1 s of the
// 0.3 s allowed. The reply with status 500 carries a good date, yet its status alone makes it
// fail.
INSTANTIATE_TEST_SUITE_P(
    NetworkCheck, TimeSourceTest,
    ::testing::Values(
        TimeCase{"GoodDate", ServerReply::Answer(200, kTime), "LoadingScreen", LogLevel::Info, kReceived},
        TimeCase{"DateWithAFinalNewline", ServerReply::Answer(200, std::string(kTime) + "\n"),
                 "LoadingScreen", LogLevel::Info, kReceived + "?"},
        TimeCase{"SlowReplyInsideTheTimeOut", ServerReply::Answer(200, kTime, 0.1), "LoadingScreen",
                 LogLevel::Info, kReceived},
        TimeCase{"Garbage", ServerReply::Answer(200, "soon\x1b[2J"), "NoConnectionPopup", LogLevel::Warning,
                 "Unable to parse soon?[2J"},
        TimeCase{"Status500", ServerReply::Answer(500, kTime), "NoConnectionPopup", LogLevel::Error,
                 "GET {url}: HTTP 500"},
        TimeCase{"SilenceTimesOut", ServerReply::Silent(), "NoConnectionPopup", LogLevel::Error, kNoReply},
        TimeCase{"DroppedConnection", ServerReply::Drop(), "NoConnectionPopup", LogLevel::Error, kNoReply}),
    test::CaseName{});

struct VersionCase {
    std::string name;
    ServerReply versions;
    std::string bundleId;
    std::string scene;
    AppState state;
};

class PublishedVersionTest : public NetworkCheckTest, public ::testing::WithParamInterface<VersionCase> {};

// The cloud-data manager reports ready however its fetch ends (a record, an error status, silence),
// so the check always reaches one of the two scenes.
TEST_P(PublishedVersionTest, DecidesTheBootOnceTheTimeIsIn) {
    const VersionCase& c = GetParam();
    // The time source gives a good date here, so the published version is what decides.
    LocalWebServer timeSource(ServerReply::Answer(200, kTime));
    LocalWebServer versions(c.versions);
    // Replaces the fixture's "1.3" before RunCheck boots.
    game->appVersion->bundleId = c.bundleId;
    EXPECT_EQ(RunCheck(timeSource.Url("/time"), versions.Url("/version")), c.scene);
    EXPECT_EQ(game->CurrAppState(), c.state);
    EXPECT_TRUE(cloud->IsFirebaseReady());
}

ServerReply Published(const char* version) {
    return ServerReply::Answer(200, VersionRecord::Write(version));
}

// The app is outdated only when the published number is greater than its own: 1.4 against 1.3 is,
// while 1.3 and 1.2 are not. An empty bundle id counts as 0, so 0.5 is newer. A reply that yields
// no usable record gives NoNet, even with status 200.
INSTANTIATE_TEST_SUITE_P(
    NetworkCheck, PublishedVersionTest,
    ::testing::Values(
        VersionCase{"EqualVersionsPass", Published("1.3"), "1.3", "LoadingScreen", AppState::Valid},
        VersionCase{"OlderPublishedPasses", Published("1.2"), "1.3", "LoadingScreen", AppState::Valid},
        VersionCase{"NewerPublishedIsOutdated", Published("1.4"), "1.3", "NoConnectionPopup",
                    AppState::Outdated},
        // Single decimal numbers: "1.10" is 1.1, older than the app's 1.2.
        VersionCase{"OnePointTenCountsAsOnePointOne", Published("1.10"), "1.2", "LoadingScreen",
                    AppState::Valid},
        VersionCase{"NoBundleIdReadsAsZero", Published("0.5"), "", "NoConnectionPopup", AppState::Outdated},
        VersionCase{"BrokenRecordIsNoNet", ServerReply::Answer(200, R"({"version": 1.4})"), "1.3",
                    "NoConnectionPopup", AppState::NoNet},
        VersionCase{"Status500IsNoNet", ServerReply::Answer(500, ""), "1.3", "NoConnectionPopup",
                    AppState::NoNet},
        VersionCase{"SilenceIsNoNet", ServerReply::Silent(), "1.3", "NoConnectionPopup", AppState::NoNet}),
    test::CaseName{});

TEST_F(NetworkCheckTest, NoServerContactOpensTheLoadingScreenWithoutARequest) {
    game->dontContactServer = true;
    Boot();
    game->CheckTime();
    // Looked at before the next frame runs, so a request started by CheckTime would still be
    // counted.
    EXPECT_EQ(WebRequests::Pending(), 0u);
    engine->RunFrames(2);
    EXPECT_TRUE(engine->Scenes().IsLoaded("LoadingScreen"));
}

TEST_F(NetworkCheckTest, NoTimeSourceOpensTheNoConnectionPopup) {
    // An address of nothing but spaces counts as no address.
    EXPECT_EQ(RunCheck("  ", "", false), "NoConnectionPopup");
    // Two separate messages are expected, which differ only in the exclamation mark; the exact
    // match in Logged keeps them apart.
    EXPECT_TRUE(Logged(LogLevel::Error, "No time server set!"));
    EXPECT_TRUE(Logged(LogLevel::Error, "No time server set"));
    EXPECT_EQ(game->CurrAppState(), AppState::Valid);
}

TEST_F(NetworkCheckTest, NoVersionServerIsNoNet) {
    LocalWebServer timeSource(ServerReply::Answer(200, kTime));
    // The cloud manager is there but has no address to fetch from, so the good time is not enough
    // to pass.
    EXPECT_EQ(RunCheck(timeSource.Url("/time"), ""), "NoConnectionPopup");
    EXPECT_EQ(game->CurrAppState(), AppState::NoNet);
}

TEST_F(NetworkCheckTest, NoCloudDataManagerIsNoNet) {
    LocalWebServer timeSource(ServerReply::Answer(200, kTime));
    EXPECT_EQ(RunCheck(timeSource.Url("/time"), "", false), "NoConnectionPopup");
    // The version address is empty here too, so this message is what tells the absent manager from
    // the absent address.
    EXPECT_TRUE(Logged(LogLevel::Error,
                       "No FirebaseManager in the boot scene: the published version cannot be read"));
    EXPECT_EQ(game->CurrAppState(), AppState::NoNet);
}

}  // namespace
}  // namespace ck
