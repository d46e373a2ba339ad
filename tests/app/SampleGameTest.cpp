// The sample game, played headlessly from boot by its own autoplay script: a won pin level, the
// downhill ride thrown off by a rock, continued and steered to the finish, then a lost timed track
// continued once and lost again. Then a second run of the app over the same data folder: the
// returning player starts on the level reached, with the ride's distance in the player's record.

#include "RunCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ck {
namespace {

using Json = nlohmann::json;

std::vector<Json> ReadTrace(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

// Index of the first line at or after `from` matching kind and name (and, when given, the first
// argument); -1 when there is none.
long Find(const std::vector<Json>& lines, std::size_t from, const std::string& kind, const std::string& name,
          const Json& firstArg = nullptr) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        const Json& line = lines[i];
        if (line["kind"] != kind || line.value("name", "") != name) {
            continue;
        }
        if (!firstArg.is_null() &&
            (!line.contains("args") || line["args"].empty() || line["args"][0] != firstArg)) {
            continue;
        }
        if (kind == "scene" && line["op"] != "open") {
            continue;
        }
        return static_cast<long>(i);
    }
    return -1;
}

class SampleGame : public ::testing::Test {
protected:
    app::RunOptions Options(const std::string& trace) const {
        app::RunOptions options;
        options.gameDir = std::filesystem::path(CK_SOURCE_DIR) / "game";
        options.autoplay = true;
        options.seconds = 80;
        options.dataDir = data.Path() / "data";
        options.traceFile = data.Path() / trace;
        return options;
    }

    test::TempFolder data;
};

TEST_F(SampleGame, BootWinNextLevelLossContinueAndAReturningPlayer) {
    ASSERT_EQ(app::Run(Options("first.jsonl")), 0);
    const std::vector<Json> trace = ReadTrace(data.Path() / "first.jsonl");
    ASSERT_FALSE(trace.empty());

    // Boot: the persistent scene, then the first level with the menu over it.
    const long boot = Find(trace, 0, "scene", "_PersistentScene");
    const long level1 = Find(trace, 0, "scene", "Level1");
    const long menu = Find(trace, 0, "scene", "GameMainMenu");
    ASSERT_GE(boot, 0);
    ASSERT_GT(level1, boot);
    ASSERT_GT(menu, level1);

    // Level 1: the menu closes, the game starts, pins fall and the game is won once.
    const long start1 = Find(trace, menu, "event", "LevelManager.OnGameStart");
    const long win = Find(trace, start1, "event", "GameManager.OnGameEnd", true);
    ASSERT_GT(start1, menu);
    ASSERT_GT(win, start1);
    EXPECT_EQ(Find(trace, start1, "event", "GameManager.OnGameEnd", false) > win ||
                  Find(trace, start1, "event", "GameManager.OnGameEnd", false) == -1,
              true);
    const long winScene = Find(trace, win, "scene", "WinScene");
    ASSERT_GT(winScene, win);

    // The next-level button: the downhill ride opens. The rider drifts into the rock and the game is
    // lost; continued, it is steered to the finish and won.
    const long downhill = Find(trace, winScene, "scene", "Downhill");
    ASSERT_GT(downhill, winScene);
    const long rideStart = Find(trace, downhill, "event", "LevelManager.OnGameStart");
    const long thrown = Find(trace, rideStart, "event", "GameManager.OnGameEnd", false);
    const long rideOn = Find(trace, thrown, "event", "LevelManager.OnContinue");
    const long finish = Find(trace, rideOn, "event", "GameManager.OnGameEnd", true);
    ASSERT_GT(rideStart, downhill);
    ASSERT_GT(thrown, rideStart);
    ASSERT_GT(rideOn, thrown);
    ASSERT_GT(finish, rideOn);
    const long rideWin = Find(trace, finish, "scene", "WinScene");
    ASSERT_GT(rideWin, finish);

    // The next-level button again: the timed track opens, and its game is lost when the clock runs out.
    const long level2 = Find(trace, rideWin, "scene", "Level2");
    ASSERT_GT(level2, rideWin);
    const long start2 = Find(trace, level2, "event", "LevelManager.OnGameStart");
    const long loss = Find(trace, start2, "event", "GameManager.OnGameEnd", false);
    ASSERT_GT(start2, level2);
    ASSERT_GT(loss, start2);
    const long continueScene = Find(trace, loss, "scene", "Continue");
    ASSERT_GT(continueScene, loss);

    // Continue: the lost game resumes and can be resolved again, and is lost again.
    const long resumed = Find(trace, continueScene, "event", "LevelManager.OnContinue");
    ASSERT_GT(resumed, continueScene);
    EXPECT_GT(Find(trace, resumed, "event", "GameManager.OnGameEnd", false), resumed);

    // The save files were written, and nothing was logged as an error.
    bool savedPlayer = false;
    for (const Json& line : trace) {
        savedPlayer = savedPlayer || (line["kind"] == "file" && line["name"] == "playerData.sav");
        if (line["kind"] == "log") {
            EXPECT_NE(line["level"], "error") << line["text"];
        }
    }
    EXPECT_TRUE(savedPlayer);
    const Json& end = trace.back();
    ASSERT_EQ(end["kind"], "end");
    EXPECT_EQ(end["wins"], 2);
    // The ride was lost, continued and won; the track was continued and lost again: three games, one
    // loss, two continues.
    EXPECT_EQ(end["losses"], 1);
    EXPECT_EQ(end["continues"], 2);
    EXPECT_EQ(end["games"], 3);
    EXPECT_EQ(end["level"], 3);
    EXPECT_GT(end["coins"], 10);  // the starting coins plus the level-1 coins, banked on the win
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "data" / "playerData.sav"));

    // A second start of the app over the same folder: the returning player is on the timed track.
    app::RunOptions again = Options("second.jsonl");
    again.autoplay = false;
    again.seconds = 2;
    ASSERT_EQ(app::Run(again), 0);
    const std::vector<Json> second = ReadTrace(data.Path() / "second.jsonl");
    EXPECT_GE(Find(second, 0, "scene", "Level2"), 0);
    EXPECT_EQ(Find(second, 0, "scene", "Level1"), -1);
    EXPECT_EQ(second.back()["coins"], end["coins"]);
}

}  // namespace
}  // namespace ck
