/*
 * Attaches a trace to a running engine, makes things happen, and checks the JSON lines that
 * result. Scene loads, raised events, log messages and file writes each become one line, in the
 * order they happen, and End adds a last line with the caller's own fields. The lines go to a
 * file, to an observer or to both, and Complete tells afterwards whether all was written. Tests
 * that read the file back first let the trace go out of scope.
 */
#include "casualkit/engine/app/RunTrace.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace ck {
namespace {

class RunTraceTest : public test::EngineTest {
protected:
    // Parses each line on its own, as each must be a whole JSON document. A malformed line makes
    // the parser throw, which fails the test.
    std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

TEST_F(RunTraceTest, RecordsScenesEventsLogsFilesAndTheEnd) {
    const auto file = folder.Path() / "trace.jsonl";
    engine->Scenes().Register("Level1", [](Engine&, Scene&) { return true; });
    // Declared outside the trace's scope so that it can be raised once more after the trace is
    // destroyed.
    Event<bool> gameEnd("LevelManager.OnGameEnd");
    {
        RunTrace trace(*engine, file);
        ASSERT_TRUE(trace.IsOpen());
        // Runs one frame first, so the scene line carries frame 1.
        engine->Frame(1.f / 60);
        engine->Scenes().Load("Level1");
        gameEnd.Raise(true);
        // Silences only the console: the warning still reaches the trace as its third line.
        Log::SetConsoleEnabled(false);
        Log::Warning("Popup {0} is already active!", "RatingPopup");
        Log::SetConsoleEnabled(true);
        AtomicFile::Write(folder.Path() / "playerData.sav", std::string(48, 'x'));
        trace.End({{"levels", std::int64_t{2}}, {"won", true}});
    }
    const auto lines = ReadLines(file);
    // One line each for the scene, event, log message, saved file and end. Running a frame writes
    // none.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["kind"], "scene");
    EXPECT_EQ(lines[0]["op"], "open");
    EXPECT_EQ(lines[0]["name"], "Level1");
    EXPECT_EQ(lines[0]["mode"], "single");
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[1]["kind"], "event");
    EXPECT_EQ(lines[1]["name"], "LevelManager.OnGameEnd");
    EXPECT_EQ(lines[1]["args"], nlohmann::json::array({true}));
    EXPECT_EQ(lines[2]["kind"], "log");
    EXPECT_EQ(lines[2]["level"], "warning");
    EXPECT_EQ(lines[2]["text"], "Popup RatingPopup is already active!");
    EXPECT_EQ(lines[3]["kind"], "file");
    // The file is recorded by its name without the folder, together with its size: 48 bytes for
    // the 48 characters written.
    EXPECT_EQ(lines[3]["name"], "playerData.sav");
    EXPECT_EQ(lines[3]["bytes"], 48);
    EXPECT_EQ(lines[4]["kind"], "end");
    EXPECT_EQ(lines[4]["levels"], 2);
    // The tap is gone with the trace.
    gameEnd.Raise(false);
    EXPECT_EQ(ReadLines(file).size(), 5u);
}

TEST_F(RunTraceTest, TheLineObserverGetsTheFilesLinesAndATraceWithoutAFileFeedsOnlyIt) {
    // The viewer's event log reads the lines as they are written, with or without a trace file.
    Event<bool> gameEnd("LevelManager.OnGameEnd");
    const auto file = folder.Path() / "trace.jsonl";
    std::vector<std::string> withFile;
    std::vector<std::string> withoutFile;
    for (const bool toFile : {true, false}) {
        std::vector<std::string>& seen = toFile ? withFile : withoutFile;
        // An empty path means no file. Such a trace still counts as open and can be complete.
        RunTrace trace(*engine, toFile ? file : std::filesystem::path());
        ASSERT_TRUE(trace.IsOpen());
        // The observer keeps a reference to the chosen vector, which is declared outside the loop
        // and so outlives the trace.
        trace.SetLineObserver([&seen](const std::string& line) { seen.push_back(line); });
        gameEnd.Raise(true);
        trace.End({{"won", true}});
        EXPECT_TRUE(trace.Complete());
    }
    ASSERT_EQ(withFile.size(), 2u);
    // No frame runs between the two rounds, so even the frame numbers agree and the lines can be
    // compared as text.
    EXPECT_EQ(withoutFile, withFile);
    std::ifstream in(file);
    std::vector<std::string> written;
    for (std::string line; std::getline(in, line);) {
        written.push_back(line);
    }
    EXPECT_EQ(written, withFile);
}

TEST_F(RunTraceTest, TextThatIsNotUtf8IsWrittenWithReplacementsAndTheRunGoesOn) {
    // A stray byte in a log line used to abort the whole run from inside the JSON library.
    const auto file = folder.Path() / "trace.jsonl";
    {
        RunTrace trace(*engine, file);
        Log::SetConsoleEnabled(false);
        // 0xE9 starts a longer UTF-8 sequence but a space follows, and 0xFF and 0xFE never occur
        // in UTF-8. Each becomes one replacement character, three in all.
        Log::Warning("Cannot read {0}", std::string("caf\xE9 \xFF\xFE.json"));
        Log::SetConsoleEnabled(true);
        // A lead byte with nothing after it, this time in a field given to End, so both ways into
        // the file are covered.
        trace.End({{"name", std::string("\xC3")}});
        EXPECT_TRUE(trace.Complete());
    }
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["text"], "Cannot read caf\uFFFD \uFFFD\uFFFD.json");
    EXPECT_EQ(lines[1]["name"], "\uFFFD");
}

TEST_F(RunTraceTest, ATraceThatCannotBeWrittenWholeSaysSo) {
    {
        RunTrace full(*engine, "/dev/full");  // every write fails as on a full disk
        // The device opens normally and fails only on writing, so IsOpen cannot show the problem
        // and Complete has to.
        ASSERT_TRUE(full.IsOpen());
        Log::SetConsoleEnabled(false);
        // The failing writes neither throw nor stop the caller: all thousand messages are logged
        // and End is still reached.
        for (int i = 0; i < 1000; ++i) {
            Log::Info("line {0}", i);
        }
        Log::SetConsoleEnabled(true);
        full.End({});
        EXPECT_FALSE(full.Complete());
    }
    LogCapture log;
    // The parent folder does not exist, so opening itself fails and the trace is neither open nor
    // complete.
    RunTrace nowhere(*engine, folder.Path() / "no-such-folder" / "trace.jsonl");
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_FALSE(nowhere.Complete());
}

}  // namespace
}  // namespace ck
