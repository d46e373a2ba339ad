// What `casualkit run` refuses, and where it keeps each game's saves.

#include "RunCommand.h"
#include "SaveCommand.h"
#include "casualkit/engine/app/RunProbes.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/WallClock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ck::app {
namespace {

namespace fs = std::filesystem;

// A copy of the sample game with its own application id and save constants.
fs::path CopyOfTheSample(const fs::path& where, const std::string& appId, char constantsFill) {
    // An empty appId leaves `where` itself as the target, so the sample's files land directly in
    // that folder instead of in a subfolder named after the game.
    const fs::path game = where / appId;
    fs::copy(fs::path(CK_SOURCE_DIR) / "game", game, fs::copy_options::recursive);
    // The stream is a temporary, closed at the end of this statement, before the same file is
    // opened again for writing below.
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(game / "settings.json"));
    if (appId.empty()) {
        // The whole "app" section goes, not just the id inside it, so the settings hold no trace
        // of an application.
        settings.erase("app");
    } else {
        settings["app"]["applicationId"] = appId;
    }
    // Replaces the sample's constants. Copies made with different letters get different constants,
    // so a record saved by one cannot be read with the other's.
    settings["save"] = {{"keyPassword", std::string(22, constantsFill)},
                        {"keySalt", std::string(23, constantsFill)},
                        {"ivPassword", std::string(23, constantsFill)},
                        {"ivSalt", std::string(23, constantsFill)}};
    // This temporary stream is flushed and closed here too, so a run started right after the
    // return reads complete settings.
    std::ofstream(game / "settings.json") << settings.dump(2);
    return game;
}

// Redirects the per-user data folder for the length of one test. The environment belongs to the
// whole process, so two of these tests must not run at once on threads of one process.
class RunCommandTest : public ::testing::Test {
protected:
    // `home` is declared further down but is already built here, since members are initialized
    // before the constructor body runs.
    RunCommandTest() {
        // The per-user data folders go under a folder of the test's own.
        ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
        ::unsetenv("CASUALKIT_DATA_DIR");
    }
    // The body runs before the members are destroyed, so the variable is gone before the folder it
    // names.
    ~RunCommandTest() override { ::unsetenv("XDG_DATA_HOME"); }

    // Leaves dataDir unset, so a run with these options saves under home/casualkit/<application
    // id>. Tests that set dataDir bypass that folder.
    static RunOptions Options(const fs::path& game) {
        RunOptions options;
        options.gameDir = game;
        options.seconds = 3;
        return options;
    }

    // `home` receives the per-user saves; `games` holds the copied games as well as the traces and
    // data folders that tests name themselves.
    test::TempFolder home;
    test::TempFolder games;
};

TEST_F(RunCommandTest, EachGameKeepsItsPlayerInAFolderOfItsOwnName) {
    // Both games used to save under one fixed id, and the second took the first one's record, written
    // with other constants, for damaged.
    const fs::path first = CopyOfTheSample(games.Path(), "com.example.first", 'a');
    const fs::path second = CopyOfTheSample(games.Path(), "com.example.second", 'b');
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::Run(Options(first)), 0);
    ASSERT_EQ(app::Run(Options(second)), 0);
    // The first game runs again after the second has saved. In a shared folder it would now meet a
    // record written with the 'b' constants.
    ASSERT_EQ(app::Run(Options(first)), 0);
    testing::internal::GetCapturedStdout();
    for (const char* id : {"com.example.first", "com.example.second"}) {
        const fs::path saves = home.Path() / "casualkit" / id;
        EXPECT_TRUE(fs::exists(saves / "playerData.sav")) << id;
        // The existence check alone is not enough: a game that put its record aside and started
        // afresh would still leave a playerData.sav. A ".damaged-" name gives that away.
        for (const auto& entry : fs::directory_iterator(saves)) {
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(RunCommandTest, AGameWithoutAnApplicationIdIsRefused) {
    const fs::path game = CopyOfTheSample(games.Path(), "", 'c');
    LogCapture log;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::Run(Options(game)), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be run (see the errors above)"),
              std::string::npos);
    // The cause is logged exactly once, while the summary checked above goes to stderr.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The refusal has to come before any data folder is created.
    EXPECT_FALSE(fs::exists(home.Path() / "casualkit"));
}

TEST_F(RunCommandTest, ATraceThatCannotBeWrittenIsAFailedRun) {
    const fs::path game = CopyOfTheSample(games.Path(), "com.example.traced", 'd');
    LogCapture log;
    RunOptions options = Options(game);
    // The parent folder is missing, so the file cannot even be opened, and the run is refused with
    // status 2.
    options.traceFile = games.Path() / "no-such-folder" / "trace.jsonl";
    EXPECT_EQ(app::Run(options), 2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot write the trace file " + options.traceFile.string()));

    // On Linux this device opens normally but fails each write with "no space left", so the fault
    // shows only once trace data is written out. That gives status 1 instead of 2.
    options.traceFile = "/dev/full";  // a full disk
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::Run(options), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the trace /dev/full could not be written whole"),
              std::string::npos);
}

// Without an "@" part the interval reads as 0, yet an explicit "@0" is refused, so 0 in a parsed
// spec means that no interval was given.
TEST(ProbeSpec, ReadsPathTypeFieldAndInterval) {
    struct Case {
        const char* text;
        const char* path;  // null: refused
        const char* type;
        const char* field;
        double interval;
    };
    for (const Case& c :
         {Case{"Ball:RigidBody.mass", "Ball", "RigidBody", "mass", 0},
          Case{"Rider/Board:ObjectMovement.moveSpeed@0.5", "Rider/Board", "ObjectMovement", "moveSpeed", 0.5},
          Case{"Ball:RigidBody.mass@0", nullptr, "", "", 0},
          Case{"Ball:RigidBody.mass@soon", nullptr, "", "", 0}, Case{"Ball.mass", nullptr, "", "", 0},
          Case{":RigidBody.mass", nullptr, "", "", 0}, Case{"Ball:RigidBody.", nullptr, "", "", 0}}) {
        std::string why;
        const std::optional<ProbeSpec> probe = ProbeSpec::Parse(c.text, why);
        // Must be an ASSERT: it ends the test on a mismatch, before the expectations below compare
        // against a null path.
        ASSERT_EQ(probe.has_value(), c.path != nullptr) << c.text << ": " << why;
        if (probe) {
            EXPECT_EQ(probe->path, c.path);
            EXPECT_EQ(probe->type, c.type);
            EXPECT_EQ(probe->field, c.field);
            EXPECT_EQ(probe->interval, c.interval);
        } else {
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
}

TEST_F(RunCommandTest, ProbesAndActionsGoIntoTheTrace) {
    RunOptions options = Options(fs::path(CK_SOURCE_DIR) / "game");
    options.autoplay = true;
    options.seconds = 6;
    options.dataDir = games.Path() / "data";
    options.traceFile = games.Path() / "trace.jsonl";
    options.traceActions = true;
    options.probes = {"Ball:RigidBody.mass@1"};
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::Run(options), 0);
    testing::internal::GetCapturedStdout();
    std::vector<nlohmann::json> probes;
    bool pressedPlay = false;
    std::ifstream in(options.traceFile);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json json = nlohmann::json::parse(line);
        if (json["kind"] == "probe") {
            probes.push_back(json);
        }
        // The kind is tested first because "list" and "call" are read from a const object, where
        // operator[] requires the key to exist. Lines of other kinds need not have them.
        pressedPlay =
            pressedPlay || (json["kind"] == "action" && json["list"] == "Canvas/PlayButton:Button.onClick" &&
                            json["call"] == "CloseMain");
    }
    EXPECT_TRUE(pressedPlay);
    // At the start (the level is not loaded yet: null), about every second, and at the end.
    ASSERT_GE(probes.size(), 6u);
    EXPECT_TRUE(probes.front()["value"].is_null());
    EXPECT_EQ(probes.back()["value"], 5);
    EXPECT_EQ(probes.back()["field"], "RigidBody.mass");

    // The probe and the action tracing stay requested, but now have no file to go to, so the run
    // is refused.
    options.traceFile.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::Run(options), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("give --trace FILE"), std::string::npos);
}

TEST_F(RunCommandTest, ANowWithoutAZoneIsRefusedAndTheClockIsGivenBack) {
    RunOptions options = Options(CopyOfTheSample(games.Path(), "clock.game", 'c'));
    options.now = "2026-12-24T23:30:00";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::Run(options), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "casualkit run: --now \"2026-12-24T23:30:00\" needs a date, a time and a zone"),
              std::string::npos);

    // Half an hour before midnight in Singapore: the day's quests end at its midnight.
    options.now = "2026-12-24T23:30:00+08:00";
    testing::internal::CaptureStdout();
    EXPECT_EQ(app::Run(options), 0);
    testing::internal::GetCapturedStdout();
    // A clock left set would carry over into later tests of the same process.
    EXPECT_FALSE(WallClock::IsSet());
    SaveOptions decode;
    // Decoding needs the constants the record was written with, so it must be given this copy of
    // the game, not the original sample.
    decode.gameDir = options.gameDir;
    decode.file = home.Path() / "casualkit" / "clock.game" / "achievement.sav";
    testing::internal::CaptureStdout();
    ASSERT_EQ(DecodeSave(decode), 0);
    // 23:30 at +08:00 is 15:30 UTC. A day counted in UTC would end at 08:00 on the 25th in this
    // zone, so the expected midnight shows that the zone given in `now` is used.
    EXPECT_NE(testing::internal::GetCapturedStdout().find(R"("deadline":"2026-12-25T00:00:00+08:00")"),
              std::string::npos);
}

// The first level scene a trace opens, and its "end" line.
std::pair<std::string, nlohmann::json> FirstLevelAndEnd(const fs::path& trace) {
    // Stays empty when no level opens, just as `end` stays null when the trace has no "end" line.
    std::string first;
    nlohmann::json end;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json json = nlohmann::json::parse(line);
        // The persistent scene opens ahead of the level, so it is skipped; the empty check keeps
        // scenes opened later from replacing the first match.
        if (first.empty() && json["kind"] == "scene" && json["op"] == "open" &&
            json["name"] != "_PersistentScene") {
            first = json["name"];
        }
        if (json["kind"] == "end") {
            end = json;
        }
    }
    return {first, end};
}

TEST_F(RunCommandTest, LevelStartsANewPlayerThere) {
    struct Case {
        std::string level;
        std::string scene;
    };
    for (const Case& c : {Case{"", "Level1"}, Case{"2", "Downhill"}, Case{"3", "Level2"}}) {
        SCOPED_TRACE(c.level);
        RunOptions options = Options(fs::path(CK_SOURCE_DIR) / "game");
        options.level = c.level;
        // Each case needs its own data folder: the player saved by one run would make the next run
        // refuse its --level.
        options.dataDir = games.Path() / ("data" + c.level);
        options.traceFile = games.Path() / ("trace" + c.level + ".jsonl");
        testing::internal::CaptureStdout();
        ASSERT_EQ(app::Run(options), 0);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(FirstLevelAndEnd(options.traceFile).first, c.scene);
    }
}

TEST_F(RunCommandTest, LevelIsRefusedWhenUnknownOrWhenAPlayerIsSaved) {
    RunOptions options = Options(fs::path(CK_SOURCE_DIR) / "game");
    options.dataDir = games.Path() / "data";
    options.level = "9";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::Run(options), 2);
    // The expected text stops after 6 without a closing bracket, so ids added to the end of the
    // list do not break the match.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "--level 9 is no level of the level list (its ids: 1, 2, 3, 4, 5, 6"),
              std::string::npos);

    options.level.clear();
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::Run(options), 0);  // saves a player
    testing::internal::GetCapturedStdout();
    // Level 2 exists, so the only ground left for refusing it is the player saved by the run
    // above.
    options.level = "2";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::Run(options), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the data folder holds a saved one"),
              std::string::npos);
}

TEST_F(RunCommandTest, CoinsEarnedCountFromTheFirstGame) {
    // The sample's autoplay wins the first level (10 coins) in its first ten seconds; the new player's
    // starting coins are not earnings.
    RunOptions options = Options(fs::path(CK_SOURCE_DIR) / "game");
    options.autoplay = true;
    options.seconds = 10;
    options.dataDir = games.Path() / "data";
    options.traceFile = games.Path() / "trace.jsonl";
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::Run(options), 0);
    testing::internal::GetCapturedStdout();
    const nlohmann::json end = FirstLevelAndEnd(options.traceFile).second;
    EXPECT_EQ(end["coinsEarned"], 10);
    // The player ends with 20 coins: 10 to start with and 10 won. If the starting coins counted as
    // earnings, coinsEarned would be 20 and this difference 0.
    EXPECT_EQ(end["coins"].get<int>() - end["coinsEarned"].get<int>(), 10);
}

}  // namespace
}  // namespace ck::app
