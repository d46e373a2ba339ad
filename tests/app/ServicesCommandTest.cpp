/*
 * Runs the services server on a background thread and talks to it over real HTTP, first through
 * bare web requests and then through a booting game. The first fixture checks the replies
 * themselves: the time, the version record, and the status codes. The second points the game's
 * service settings at the server and watches which scene the boot check ends in. In both, the port
 * must be bound before an address can be built, and teardown drops the web requests, stops the
 * server and then joins its thread.
 */
#include "ServicesServer.h"
#include "casualkit/data/AppVersionData.h"
#include "casualkit/platform/ServiceSettings.h"
#include "casualkit/platform/VersionRecord.h"
#include "casualkit/platform/WallClock.h"
#include "casualkit/platform/WebRequests.h"
#include "casualkit/services/FirebaseManager.h"
#include "support/ManagerFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace ck::app {
namespace {

// The services program's server on a free port of 127.0.0.1, asked through the game's own web
// requests.
class ServicesServerTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, which Bind returns. Binding comes before the thread
    // starts, so Fetch has the port as soon as Start returns.
    void Start(const std::filesystem::path& dataDir) {
        m_server = std::make_unique<ServicesServer>(dataDir);
        m_port = m_server->Bind("127.0.0.1", 0);
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server->Listen(); });
    }
    ~ServicesServerTest() override {
        // The kept-alive connection goes first: the server's stop waits for open connections.
        WebRequests::Reset();
        if (m_server) {
            // Stop has to come before the join, which waits until Listen returns.
            m_server->Stop();
            m_thread.join();
        }
    }

    // Holds the test until the callback has filled in the reply, calling Deliver about every
    // millisecond for at most five seconds. With no reply the result has status 0, so the test
    // fails on its status check and does not hang.
    WebReply Fetch(const std::string& path) {
        std::optional<WebReply> got;
        WebRequests::Get("http://127.0.0.1:" + std::to_string(m_port) + path, WebTimeouts{1, 1},
                         [&got](const WebReply& reply) { got = reply; });
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!got && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            WebRequests::Deliver();
        }
        return got.value_or(WebReply{0, {}, "no reply"});
    }

    test::TempFolder data;

private:
    std::unique_ptr<ServicesServer> m_server;
    int m_port = 0;
    std::thread m_thread;
};

TEST_F(ServicesServerTest, TimeIsTheCurrentUtcInstantAsTheGameReadsIt) {
    Start({});
    const WebReply reply = Fetch("/time");
    ASSERT_TRUE(reply.Ok()) << reply.error;
    std::string why;
    const auto time = WallClock::Parse(reply.body, why);
    ASSERT_TRUE(time) << why;
    EXPECT_EQ(time->zoneOffset.count(), 0);
    EXPECT_LT(std::chrono::abs(time->utc - std::chrono::system_clock::now()), std::chrono::seconds(5));
}

TEST_F(ServicesServerTest, VersionRecordFromTheDataFolder) {
    struct Case {
        const char* name;
        const char* file;  // version.json's text; null: no file
        int status;
        const char* version;  // the record's version; null: no record
    };
    // The version must be a JSON string: "1.3" in quotes is served, while the bare number 1.3
    // gives 500. A missing file is no error and yields version "0".
    const Case cases[] = {
        {"no file: everything passes", nullptr, 200, "0"},
        {"published", R"({"version": "1.3"})", 200, "1.3"},
        {"broken record", R"({"version": 1.3})", 500, nullptr},
        {"not JSON", "1.3", 500, nullptr},
    };
    // One server answers all the cases, so they pass only if it looks at version.json again for
    // each request.
    Start(data.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the previous case's file. Removing a file that does not exist is no error,
        // as in the first case.
        std::filesystem::remove(data.Path() / "version.json");
        if (c.file != nullptr) {
            test::WriteFile(data.Path() / "version.json", c.file);
        }
        const WebReply reply = Fetch("/version");
        EXPECT_EQ(reply.status, c.status);
        std::string why;
        const std::optional<std::string> version = VersionRecord::Read(reply.body, why);
        EXPECT_EQ(version, c.version == nullptr ? std::nullopt : std::optional<std::string>(c.version));
    }
    EXPECT_EQ(Fetch("/other").status, 404);
}

// The game's boot check against the services program: the contract docs/services.md describes, from
// both ends.
class BootAgainstServicesTest : public test::ManagerTest {
protected:
    BootAgainstServicesTest() : server(data.Path()) {
        for (const char* name : {"LoadingScreen", "NoConnectionPopup"}) {
            RegisterEmptyScene(name);
        }
        levels->levelList = MakeLevels(1);
        game->appVersion = std::make_shared<AppVersionData>();
        // Both tests measure the published version against this one: 1.3 lets the app load, 2.0
        // makes it outdated.
        game->appVersion->bundleId = "1.3";
        const int port = server.Bind("127.0.0.1", 0);
        // An EXPECT, because gtest's ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_GT(port, 0);
        thread = std::thread([this] { server.Listen(); });
        const std::string origin = "http://127.0.0.1:" + std::to_string(port);
        ServiceSettings settings{origin + "/time", origin + "/version", 1, 1};
        ServiceSettings::Configure(settings);
        game->timeServer = settings.timeServer;
        Child("FirebaseManager").AddComponent<FirebaseManager>();
    }
    ~BootAgainstServicesTest() override {
        WebRequests::Reset();
        server.Stop();
        thread.join();
        // The settings outlive the fixture, so they are put back to defaults and later tests do
        // not ask a stopped server.
        ServiceSettings::Configure(ServiceSettings{});
    }

    // Boots the game and runs it frame by frame until one of the two possible scenes is loaded,
    // then returns its name. After five seconds without either it returns an empty text, which
    // matches neither test's expectation.
    std::string Check() {
        Boot();
        game->CheckTime();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < giveUp) {
            engine->RunFrames(1);
            for (const char* scene : {"LoadingScreen", "NoConnectionPopup"}) {
                if (engine->Scenes().IsLoaded(scene)) {
                    return scene;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return {};
    }

    // Must stay declared before server, which is constructed from its path.
    test::TempFolder data;
    ServicesServer server;
    std::thread thread;
};

TEST_F(BootAgainstServicesTest, TheAppAsNewAsThePublishedVersionLoads) {
    test::WriteFile(data.Path() / "version.json", R"({"version": "1.3"})");
    EXPECT_EQ(Check(), "LoadingScreen");
    EXPECT_LT(std::chrono::abs(game->ServerTimeStart() - std::chrono::system_clock::now()),
              std::chrono::seconds(5));
}

TEST_F(BootAgainstServicesTest, AnOlderAppIsSentToTheUpdatePanel) {
    test::WriteFile(data.Path() / "version.json", R"({"version": "2.0"})");
    EXPECT_EQ(Check(), "NoConnectionPopup");
    // The scene's name alone would not tell an outdated app from a failed connection, so the state
    // is checked too.
    EXPECT_EQ(game->CurrAppState(), AppState::Outdated);
}

}  // namespace
}  // namespace ck::app
