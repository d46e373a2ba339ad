// The inspector's event log: trace lines made readable, and the filter.

#include "EventLog.h"

#include <gtest/gtest.h>

namespace ck::viewer {
namespace {

TEST(EventLog, TraceLinesReadAsFrameTimeKindAndFields) {
    struct Case {
        const char* line;
        const char* shown;
    };
    // The time is rounded to two decimals and the outer braces go. A line with nothing after its
    // kind still ends in the two separating spaces, as in the second case. A kind without its
    // closing quote leaves the line unchanged.
    const Case cases[] = {
        {R"({"frame":60,"t":1.0000000521540642,"kind":"event","name":"LevelManager.OnGameStart","args":[]})",
         R"(60  1.00 s  event  "name":"LevelManager.OnGameStart","args":[])"},
        {R"({"frame":3,"t":0.05,"kind":"end"})", "3  0.05 s  end  "},
        // Lines of another shape stay as they are.
        {R"({"kind":"end"})", R"({"kind":"end"})"},
        {"not json", "not json"},
        {R"({"frame":1,"t":0.1,"kind":"unterminated)", R"({"frame":1,"t":0.1,"kind":"unterminated)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventLog::Readable(c.line), c.shown) << c.line;
    }
}

TEST(EventLog, TheFilterMatchesAnyPartIgnoringCaseAndTheLogKeepsTheNewest) {
    EXPECT_TRUE(EventLog::Matches("60  1.00 s  event  \"name\":\"LevelManager.OnGameStart\"", "ongamestart"));
    EXPECT_TRUE(EventLog::Matches("anything", ""));
    EXPECT_FALSE(EventLog::Matches("60  1.00 s  scene", "event"));

    EventLog log;
    // Two lines more than fit push out "0" and "1", so the oldest one left is "2". Total still
    // counts the dropped lines.
    for (std::size_t i = 0; i < EventLog::kCapacity + 2; ++i) {
        log.Add(std::to_string(i));
    }
    EXPECT_EQ(log.Lines().size(), EventLog::kCapacity);
    EXPECT_EQ(log.Lines().front(), "2");
    EXPECT_EQ(log.Total(), EventLog::kCapacity + 2);
}

}  // namespace
}  // namespace ck::viewer
