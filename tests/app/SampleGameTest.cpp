// The sample game, played headlessly from boot by its own autoplay script: a won pin level, the
// downhill ride thrown off by a rock, continued and steered to the finish, then a lost timed track
// continued once and lost again. Then a second run of the app over the same data folder: the
// returning player starts on the level reached, with the ride's distance in the player's record.
// Then single levels played from input scripts: the downhill ride, the level select, and the endless
// runner "Rails" reached through a save standing on its level.

#include "RunCommand.h"
#include "SaveCommand.h"
#include "casualkit/core/SaveCrypto.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace ck {
namespace {

using Json = nlohmann::json;

/// The lines of a run trace (`casualkit run --trace`), one JSON object each.
std::vector<Json> ReadTrace(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

/// Index of the first line at or after `from` matching kind and name (and, when given, the first
/// argument); scene lines count only when they open a scene. -1 when there is none.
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

// Index of the first log line at or after `from` with exactly that text; -1 when there is none.
long FindLog(const std::vector<Json>& lines, std::size_t from, const std::string& text) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i]["kind"] == "log" && lines[i].value("text", "") == text) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

/// The record in a save file of a run (`casualkit save decode`), read with the sample game's
/// constants; null when it cannot be read.
Json DecodeSave(const std::filesystem::path& file) {
    app::SaveOptions options;
    options.gameDir = std::filesystem::path(CK_SOURCE_DIR) / "game";
    options.file = file;
    ::testing::internal::CaptureStdout();
    const int status = app::DecodeSave(options);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    SaveCrypto::Reset();
    return status == 0 ? Json::parse(printed, nullptr, false) : Json();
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

    // The menu shows the banner (the ad simulator stands in for the ad network).
    EXPECT_GT(FindLog(trace, menu, "Banner shown: banner"), menu);

    // The next-level button: the downhill ride opens. The rider drifts into the rock and the game is
    // lost; continued, it is steered to the finish and won.
    // An interstitial shows first (the first may show at once).
    const long downhill = Find(trace, winScene, "scene", "Downhill");
    ASSERT_GT(downhill, winScene);
    const long interstitial = FindLog(trace, winScene, "Ad shown: interstatial");
    EXPECT_GT(interstitial, winScene);
    EXPECT_LT(interstitial, downhill);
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
    // The ride's distance, banked once although its game ended twice (lost, then won).
    const Json player = DecodeSave(data.Path() / "data" / "playerData.sav");
    ASSERT_TRUE(player.is_object());
    EXPECT_GT(player["furthestDistance"], 150);
    EXPECT_EQ(player["totalDistance"], player["furthestDistance"]);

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

// ---------------------------------------------------------------------------------------------------
// The sample game's downhill ride, played from boot through an input script: the pin level is won
// to reach it. Left alone, the rider drifts left into the rock and the game is lost; the continue
// screen runs out and the ride starts again. Held to the right after the lean comes in, the rider
// passes the rock and takes the speed pad and the time bonus; let go, it leans back left past the
// log and wins at the finish gate. The player's record keeps the longer ride as the furthest and
// both in the total.

// Game seconds of the script: the ride's game starts at 10 and again at 24; the lean comes in 3 s
// after a start, so the hold comes after that (an earlier one would be turned back to the left).
constexpr const char* kScript = R"({ "events": [
    { "t": 1.0, "click": "Canvas/PlayButton", "scene": "GameMainMenu" },
    { "t": 8.0, "click": "Canvas/NextButton", "scene": "WinScene" },
    { "t": 10.0, "click": "Canvas/PlayButton", "scene": "GameMainMenu" },
    { "t": 24.0, "click": "Canvas/PlayButton", "scene": "GameMainMenu" },
    { "t": 27.5, "pointer": "down", "x": 540, "y": 700 },
    { "t": 40.0, "pointer": "up" } ] })";

/// Plays the sample game with the input script file `script` for `seconds`, wired calls and
/// `probes` traced, its data in `folder`, from the level `level` of a new player when given, with
/// the generator seeded by `seed`; the trace, empty when the run failed.
std::vector<Json> PlayFile(const test::TempFolder& folder, const std::filesystem::path& script,
                           double seconds, std::vector<std::string> probes, const std::string& level = "",
                           std::uint32_t seed = 0) {
    app::RunOptions options;
    options.gameDir = std::filesystem::path(CK_SOURCE_DIR) / "game";
    options.inputFile = script;
    options.seconds = seconds;
    options.dataDir = folder.Path() / "data";
    options.traceFile = folder.Path() / "trace.jsonl";
    options.traceActions = true;
    options.probes = std::move(probes);
    options.level = level;
    options.seed = seed;
    ::testing::internal::CaptureStdout();
    const int status = app::Run(options);
    ::testing::internal::GetCapturedStdout();
    return status == 0 ? ReadTrace(options.traceFile) : std::vector<Json>{};
}

/// Plays the sample game from boot with the input script `script` for `seconds`, wired calls and
/// `probes` traced, its data in `folder` (folder/data), its random generator seeded with `seed`; the
/// trace, empty when the run failed.
std::vector<Json> PlayScript(const test::TempFolder& folder, const char* script, double seconds,
                             std::vector<std::string> probes, std::uint32_t seed = 0) {
    test::WriteFile(folder.Path() / "script.json", script);
    return PlayFile(folder, folder.Path() / "script.json", seconds, std::move(probes), "", seed);
}

/// A run played from an input script: its data folder, its trace and the questions asked of it.
class ScriptedRun : public ::testing::Test {
protected:
    /// The values of one probe field between two trace lines, as numbers.
    std::vector<float> Probed(const std::string& field, long from, long to) const {
        std::vector<float> values;
        for (long i = from; i < to; ++i) {
            const Json& line = trace[static_cast<std::size_t>(i)];
            if (line["kind"] == "probe" && line["field"] == field && line["value"].is_number()) {
                values.push_back(line["value"].get<float>());
            }
        }
        return values;
    }

    /// Whether a wired call `call` on `target` was made between two trace lines.
    bool Called(const std::string& target, const std::string& call, long from, long to) const {
        for (long i = from; i < to; ++i) {
            const Json& line = trace[static_cast<std::size_t>(i)];
            if (line["kind"] == "action" && line["target"] == target && line["call"] == call) {
                return true;
            }
        }
        return false;
    }

    /// The texts one probe (object path and field) showed between two trace lines, each change
    /// once, in order.
    std::vector<std::string> ProbedTexts(const std::string& path, const std::string& field, long from,
                                         long to) const {
        std::vector<std::string> texts;
        for (long i = from; i < to; ++i) {
            const Json& line = trace[static_cast<std::size_t>(i)];
            if (line["kind"] == "probe" && line["path"] == path && line["field"] == field &&
                line["value"].is_string() && (texts.empty() || texts.back() != line["value"])) {
                texts.push_back(line["value"]);
            }
        }
        return texts;
    }

    /// Fails the test on every warning or error the run logged.
    void ExpectCleanLog() const {
        for (const Json& line : trace) {
            if (line["kind"] == "log") {
                EXPECT_NE(line["level"], "error") << line["text"];
                EXPECT_NE(line["level"], "warning") << line["text"];
            }
        }
    }

    test::TempFolder folder;
    std::vector<Json> trace;
};

class Downhill : public ScriptedRun {
protected:
    Downhill() {
        trace = PlayScript(folder, kScript, 50,
                           {"Rider:HoldThrust.currLeanSpeed@0.5", "Rider:HoldThrust.currSpeed@0.5",
                            "HUD/Distance:Text.text@0.5"});
    }
};

TEST_F(Downhill, LostOnTheRockThenSteeredPastItToTheFinish) {
    ASSERT_FALSE(trace.empty());
    const long opened = Find(trace, 0, "scene", "Downhill");
    ASSERT_GT(opened, 0);

    // First ride, no input: the lean drifts left to its full speed and the rock throws the rider.
    const long start1 = Find(trace, opened, "event", "LevelManager.OnGameStart");
    const long loss = Find(trace, start1, "event", "GameManager.OnGameEnd", false);
    ASSERT_GT(start1, opened);
    ASSERT_GT(loss, start1);
    EXPECT_TRUE(Called("Rider:HoldThrust", "TriggerHit", start1, loss));
    EXPECT_TRUE(Called("Rider:RagdollHandler", "SetRigidBodyState", start1, loss));
    const std::vector<float> drift = Probed("HoldThrust.currLeanSpeed", start1, loss);
    ASSERT_FALSE(drift.empty());
    EXPECT_FLOAT_EQ(drift.back(), -4);
    const long continueScene = Find(trace, loss, "scene", "Continue");
    ASSERT_GT(continueScene, loss);

    // Not continued: the countdown opens the ride again, with the menu over it.
    const long reopened = Find(trace, continueScene, "scene", "Downhill");
    ASSERT_GT(reopened, continueScene);
    EXPECT_EQ(Find(trace, continueScene, "event", "LevelManager.OnContinue"), -1);

    // Second ride, held right: full lean right, the rock is passed, the pad raises the target to 12
    // (a speed-up takes it on to the top speed, 14), the bonus adds time; let go, the lean turns
    // left before the finish, which wins.
    const long start2 = Find(trace, reopened, "event", "LevelManager.OnGameStart");
    const long win = Find(trace, start2, "event", "GameManager.OnGameEnd", true);
    ASSERT_GT(start2, reopened);
    ASSERT_GT(win, start2);
    EXPECT_FALSE(Called("Rider:HoldThrust", "TriggerHit", start2, win));
    EXPECT_TRUE(Called("Speed Pad:ObjectCollide", "AdjustMovementSpeed", start2, win));
    EXPECT_TRUE(Called("Time Bonus:ObjectCollide", "AddTime", start2, win));
    EXPECT_TRUE(Called("Level:ObjectUtility", "LogMessage", start2, win));  // a ramp: a stunt
    const std::vector<float> lean = Probed("HoldThrust.currLeanSpeed", start2, win);
    ASSERT_FALSE(lean.empty());
    EXPECT_FLOAT_EQ(*std::max_element(lean.begin(), lean.end()), 4);
    EXPECT_FLOAT_EQ(lean.back(), -4);
    const std::vector<float> speed = Probed("HoldThrust.currSpeed", start2, win);
    ASSERT_FALSE(speed.empty());
    EXPECT_NE(std::find(speed.begin(), speed.end(), 12.f), speed.end());
    EXPECT_FLOAT_EQ(speed.back(), 14);
    EXPECT_GT(Find(trace, win, "scene", "WinScene"), win);

    // The lean and the ride stop with the game: the distance shown stays put after the win.
    const long last = static_cast<long>(trace.size());
    std::vector<std::string> shown;
    for (long i = win; i < last; ++i) {
        const Json& line = trace[static_cast<std::size_t>(i)];
        if (line["kind"] == "probe" && line["field"] == "Text.text" && line["value"].is_string()) {
            shown.push_back(line["value"]);
        }
    }
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), shown.back());

    // Nothing went wrong on the way.
    ExpectCleanLog();

    // The records: the second, longer ride is the furthest; the total holds both rides.
    const Json player = DecodeSave(folder.Path() / "data" / "playerData.sav");
    ASSERT_TRUE(player.is_object());
    const float furthest = player["furthestDistance"].get<float>();
    const float total = player["totalDistance"].get<float>();
    EXPECT_GT(furthest, 150);
    EXPECT_GT(total - furthest, 30);  // the first ride ended at the rock, about 39 units in
    EXPECT_LT(total - furthest, 45);
}

// The main menu's level-select button opens the tiles, one per level; the first tile opens its level.
TEST(LevelSelectScreen, FromTheMenuToATileAndItsLevel) {
    // A made tile is named after its template with "(Clone)"; the click takes the first.
    constexpr const char* kClicks = R"js({ "events": [
        { "t": 1.0, "click": "Canvas/LevelSelectButton", "scene": "GameMainMenu" },
        { "t": 2.0, "click": "Canvas/Tiles/LevelTile(Clone)", "scene": "LevelSelect" } ] })js";
    test::TempFolder folder;
    const std::vector<Json> trace =
        PlayScript(folder, kClicks, 3, {"Canvas:LevelSelectController.instantiatedItems@1.5"});
    const long select = Find(trace, 0, "scene", "LevelSelect");
    ASSERT_GT(select, 0);
    const long level = Find(trace, select, "scene", "Level1");
    ASSERT_GT(level, select);
    long tiles = -1;
    for (long i = select; i < level; ++i) {
        const Json& line = trace[static_cast<std::size_t>(i)];
        if (line["kind"] == "probe" && line["value"].is_array()) {
            tiles = static_cast<long>(line["value"].size());
        }
    }
    std::ifstream levels(std::filesystem::path(CK_SOURCE_DIR) / "game" / "data" / "Levels.json");
    EXPECT_EQ(tiles, static_cast<long>(Json::parse(levels)["data"].size()));
    for (const Json& line : trace) {
        if (line["kind"] == "log") {
            EXPECT_NE(line["level"], "error") << line["text"];
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The endless runner "Rails", the last level, reached at boot from a save standing on it. With the
// random generator seeded, the track of shuffled tiles and each tile's contents come out the same on
// every run, and the script below is timed to them: the rider rides 8 units a second from z -2 once
// the game starts (at 1 s), so it meets a tile's middle at z about 1 + (z + 1.6) / 8 seconds. Bars
// at z 40, 90, 150, 170, 210 and 240 are dodged by a tap 0.2 s before them; the right bends at
// z 70 and 80 and the left ones at 130 and 140 (after a jump at 120) are taken by a drag held to
// that side; the left bend at z 280 is not leaned into and the rider topples there.
constexpr const char* kRailsScript = R"({ "events": [
    { "t": 1.0, "click": "Canvas/PlayButton", "scene": "GameMainMenu" },
    { "t": 5.95, "pointer": "down", "x": 540, "y": 700 }, { "t": 6.0, "pointer": "up" },
    { "t": 9.3, "pointer": "down", "x": 540, "y": 700 }, { "t": 9.35, "pointer": "move", "x": 690, "y": 700 },
    { "t": 11.5, "pointer": "up" },
    { "t": 12.25, "pointer": "down", "x": 540, "y": 700 }, { "t": 12.3, "pointer": "up" },
    { "t": 16.8, "pointer": "down", "x": 540, "y": 700 }, { "t": 16.85, "pointer": "move", "x": 390, "y": 700 },
    { "t": 19.0, "pointer": "up" },
    { "t": 19.75, "pointer": "down", "x": 540, "y": 700 }, { "t": 19.8, "pointer": "up" },
    { "t": 22.25, "pointer": "down", "x": 540, "y": 700 }, { "t": 22.3, "pointer": "up" },
    { "t": 27.25, "pointer": "down", "x": 540, "y": 700 }, { "t": 27.3, "pointer": "up" },
    { "t": 30.98, "pointer": "down", "x": 540, "y": 700 }, { "t": 31.03, "pointer": "up" } ] })";

/// Writes a player record standing on level index `level` into the run's data folder (folder/data),
/// as `casualkit save encode` does, so that the run boots into that level.
void SaveAtLevel(const test::TempFolder& folder, int level) {
    const std::filesystem::path record = folder.Path() / "player.json";
    test::WriteFile(record, fmt::format(R"({{"coins":10,"savedLevel":{},"score":0,"furthestDistance":0,)"
                                        R"("totalDistance":0,"sessionCount":0}})",
                                        level));
    std::filesystem::create_directories(folder.Path() / "data");
    app::SaveOptions options;
    options.gameDir = std::filesystem::path(CK_SOURCE_DIR) / "game";
    options.file = record;
    options.out = folder.Path() / "data" / "playerData.sav";
    ASSERT_EQ(app::EncodeSave(options), 0);
    SaveCrypto::Reset();
}

class Rails : public ScriptedRun {
protected:
    Rails() {
        SaveAtLevel(folder, 5);
        trace = PlayScript(folder, kRailsScript, 38,
                           {"Rider:AnimatorController.animToPlay@0.05", "Rider:ObjectMovement.currPos@1",
                            "HUD/Streak:Text.text@1", "HUD/Frenzy:Text.text@0.5"},
                           7);
    }
};

TEST_F(Rails, FollowsTheBendsDodgesTheBarsThenMissesABendAndTopples) {
    ASSERT_FALSE(trace.empty());
    const long opened = Find(trace, 0, "scene", "Rails");
    ASSERT_GT(opened, 0);
    EXPECT_EQ(Find(trace, 0, "scene", "Level1"), -1) << "the save stands on the last level";
    const long start = Find(trace, opened, "event", "LevelManager.OnGameStart");
    const long loss = Find(trace, start, "event", "GameManager.OnGameEnd", false);
    ASSERT_GT(start, opened);
    ASSERT_GT(loss, start);
    EXPECT_EQ(Find(trace, start, "event", "GameManager.OnGameEnd", true), -1);

    // The track was laid ahead from every kind of tile template.
    for (const char* tile : {"RailStraight", "RailCurveLeft", "RailCurveRight", "RailJump"}) {
        EXPECT_TRUE(Called(std::string(tile) + ":PathTile", "SpawnNextPath", start, loss)) << tile;
    }

    // The rider did a trick at the first bar, leaned right, jumped, leaned left, and toppled at a
    // bend, never on a bar.
    const std::vector<std::string> played =
        ProbedTexts("Rider", "AnimatorController.animToPlay", start, static_cast<long>(trace.size()));
    auto at = played.begin();
    for (const char* state : {"trickA", "leanRight", "winJump", "leanLeft"}) {
        at = std::find(at, played.end(), state);
        EXPECT_NE(at, played.end()) << state << " in its turn";
    }
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "leanTopple");
    EXPECT_EQ(std::find(played.begin(), played.end(), "obstacleTopple"), played.end());

    // A distance: the loss came at the left bend about 280 units down the track.
    long lastPos = -1;
    for (long i = start; i < loss; ++i) {
        const Json& line = trace[static_cast<std::size_t>(i)];
        if (line["kind"] == "probe" && line["field"] == "ObjectMovement.currPos") {
            lastPos = i;
        }
    }
    ASSERT_GT(lastPos, start);
    const float reached = trace[static_cast<std::size_t>(lastPos)]["value"][2].get<float>();
    EXPECT_GT(reached, 270);
    EXPECT_LT(reached, 282);

    // Every dodge counted in the streak (the score manager caps it at 5), shown by the combo label;
    // the streak fed the frenzy meter, whose countdown ran twice; the toggled beacon blinked.
    const std::vector<std::string> combos = ProbedTexts("HUD/Streak", "Text.text", start, loss);
    EXPECT_NE(std::find(combos.begin(), combos.end(), "x 5  Combo!"), combos.end());
    EXPECT_TRUE(Called("HUD/Frenzy:FrenzyHandler", "AddFrenzyPoints", start, loss));
    // Each countdown shows several readings: count the runs of them.
    const std::vector<std::string> frenzyTexts = ProbedTexts("HUD/Frenzy", "Text.text", start, loss);
    int frenzies = 0;
    for (std::size_t i = 0; i < frenzyTexts.size(); ++i) {
        const bool counting = frenzyTexts[i] != "No frenzy";
        frenzies += counting && (i == 0 || frenzyTexts[i - 1] == "No frenzy") ? 1 : 0;
    }
    EXPECT_EQ(frenzies, 2);
    EXPECT_TRUE(Called("Rider/Beacon:BlinkObject", "StartBlink", start, loss));

    ExpectCleanLog();
    const Json& end = trace.back();
    ASSERT_EQ(end["kind"], "end");
    EXPECT_EQ(end["losses"], 1);
    EXPECT_EQ(end["wins"], 0);
}

// The sample levels of the AI and spawning components, each started as a new player's level with its
// own input script under game/scripts and a fixed seed. A level plays the same twice over, and to a
// win: in "Guards" three taps walk the player into the two patrolling agents and, past the ray trap,
// into the sight of the guard, which comes for it; the last agent down wins. In "Feeding" the spawn
// set drops apples, berries and stones that the mouth matches: wanted ones score, two in a row make a
// combo, a stone breaks it, and the fifth point wins.

struct SampleLevelCase {
    const char* level;                                       // the level list's id
    const char* script;                                      // under game/
    std::vector<std::pair<std::string, std::string>> calls;  // wired (target, call) made before the win
    std::string winLog;                                      // a log line before the win, or an empty one
    double score;                                            // the last score before the win
    double combo;                                            // the highest combo before the win
};

class SampleLevel : public ::testing::TestWithParam<SampleLevelCase> {
protected:
    std::vector<Json> Play(const test::TempFolder& folder) const {
        return PlayFile(folder, std::filesystem::path(CK_SOURCE_DIR) / "game" / GetParam().script, 20, {},
                        GetParam().level, 7);
    }
};

TEST_P(SampleLevel, PlaysTheSameTwiceToAWin) {
    test::TempFolder firstFolder;
    test::TempFolder secondFolder;
    const std::vector<Json> first = Play(firstFolder);
    const std::vector<Json> second = Play(secondFolder);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    const long start = Find(first, 0, "event", "LevelManager.OnGameStart");
    const long win = Find(first, start, "event", "GameManager.OnGameEnd", true);
    ASSERT_GT(start, 0);
    ASSERT_GT(win, start);
    EXPECT_EQ(Find(first, 0, "event", "GameManager.OnGameEnd", false), -1);
    EXPECT_GT(Find(first, win, "scene", "WinScene"), win);
    EXPECT_EQ(first.back()["kind"], "end");
    EXPECT_EQ(first.back()["wins"], 1);
    EXPECT_EQ(first.back()["losses"], 0);

    for (const auto& [target, call] : GetParam().calls) {
        bool called = false;
        for (long i = start; i < win && !called; ++i) {
            const Json& line = first[static_cast<std::size_t>(i)];
            called = line["kind"] == "action" && line["target"] == target && line["call"] == call;
        }
        EXPECT_TRUE(called) << target << " " << call;
    }
    double score = -1;
    double combo = 0;
    for (long i = start; i < win; ++i) {
        const Json& line = first[static_cast<std::size_t>(i)];
        if (line["kind"] == "event" && line["name"] == "ScoreManager.UpdatedScore") {
            score = line["args"][0].get<double>();
        }
        if (line["kind"] == "event" && line["name"] == "IdCheckerController.OnComboUpdate") {
            combo = std::max(combo, line["args"][0].get<double>());
        }
    }
    EXPECT_EQ(score, GetParam().score);
    EXPECT_EQ(combo, GetParam().combo);
    if (!GetParam().winLog.empty()) {
        const long logged = FindLog(first, start, GetParam().winLog);
        EXPECT_GT(logged, start);
        EXPECT_LT(logged, win);
    }
    for (const Json& line : first) {
        if (line["kind"] == "log") {
            EXPECT_NE(line["level"], "error") << line["text"];
            EXPECT_NE(line["level"], "warning") << line["text"];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SampleGame, SampleLevel,
    ::testing::Values(SampleLevelCase{"4",
                                      "scripts/guards.json",
                                      {{"Player:ObjectWaypointMovement", "IncrementToIndex"},
                                       {"Patroller 1:ObjectCollide", "DestroyMe"},
                                       {"Patroller 2:ObjectCollide", "DestroyMe"},
                                       {"Level:ObjectUtility", "LogMessage"},  // the ray trap's alarm
                                       {"Guard:AiController", "ChangeSpeedType"},
                                       {"Guard:AiController", "FoundTarget"},
                                       {"Guard:ObjectCollide", "DestroyMe"},
                                       {"Level:ObjectUtility", "DelayedWin"}},
                                      "Alarm: the ray trap saw you",
                                      -1,  // nothing scores: the agents' objective wins
                                      0},
                      SampleLevelCase{"5",
                                      "scripts/feeding.json",
                                      {{"Spawner:SpawnSetController", "OnStart"},
                                       {"Mouth:IdCheckerController", "CheckObject"},
                                       {"Level:ObjectUtility", "AddScore"},
                                       {"Mouth:IdCheckerController", "BreakStreak"}},
                                      "",
                                      5,
                                      1}),
    [](const ::testing::TestParamInfo<SampleLevelCase>& played) {
        return played.param.level == std::string("4") ? "Guards" : "Feeding";
    });

}  // namespace
}  // namespace ck
