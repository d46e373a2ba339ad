// Wired reactions that set themselves off again used to overflow the stack (exit 139): a button
// whose onClick presses itself, two buttons pressing each other, an event whose handler raises it.
// Past a small depth the call is refused with one error naming the list and one turn of the loop.

#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/ReentryGuard.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/platform/Log.h"
#include "support/DataFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ck::datatest {
namespace {

// One row of the table below. The name becomes the suffix of the test's name, so it has to be
// unique and made of letters and digits for gtest to accept it.
struct LoopCase {
    const char* name;
    const char* scene;
    const char* error;
};

class WiredLoops : public DataTest, public ::testing::WithParamInterface<LoopCase> {};

// Loads one looping scene, presses its first button once and checks that the press comes back with
// a bounded number of turns and a single error.
TEST_P(WiredLoops, AreRefusedWithTheLoopNamed) {
    const LoopCase& c = GetParam();
    Scene& scene = LoadScene(c.scene);
    ASSERT_TRUE(problems.Entries().empty()) << Problems();
    int clicks = 0;
    // The first root is the button that the expected error names: with two buttons it is A, so the
    // loop is entered, and refused, at A's list.
    Button* first = scene.Roots()[0]->GetComponent<Button>();
    // This listener sits in the same list as the wired one and counts the turns of that list. With
    // two buttons it sees A's turns but not B's, and still has to reach the full depth, so B's
    // turns do not use up A's allowance.
    first->onClick.AddListener([&clicks] { ++clicks; });
    LogCapture log;
    first->Press();
    // The refusal happens once, in the innermost call. The outer turns then unwind without adding
    // errors of their own.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    EXPECT_EQ(clicks, ReentryGuard::kMaxDepth);
    engine->RunFrames(1);  // and the game goes on
}

// The expected texts spell out 8 while the count above uses kMaxDepth, so both must be kept in
// step. The chain in brackets is one turn of the loop, beginning and ending with the same list.
INSTANTIATE_TEST_SUITE_P(
    Table, WiredLoops,
    ::testing::Values(LoopCase{"AButtonThatPressesItself",
                               R"({ "objects": [ { "name": "Self", "components": [
                      { "type": "Button", "onClick": [ { "target": "Self:Button", "call": "Press" } ] } ] } ] })",
                               "Self:Button.onClick sets itself off again: refused after 8 nested calls "
                               "(Self:Button.onClick -> Self:Button.Press -> Self:Button.onClick)"},
                      LoopCase{"TwoButtonsPressingEachOther",
                               R"({ "objects": [
                      { "name": "A", "components": [ { "type": "Button", "onClick": [ { "target": "B:Button", "call": "Press" } ] } ] },
                      { "name": "B", "components": [ { "type": "Button", "onClick": [ { "target": "A:Button", "call": "Press" } ] } ] } ] })",
                               "A:Button.onClick sets itself off again: refused after 8 nested calls "
                               "(A:Button.onClick -> B:Button.Press -> B:Button.onClick -> A:Button.Press -> "
                               "A:Button.onClick)"}),
    [](const ::testing::TestParamInfo<LoopCase>& p) { return std::string(p.param.name); });

// Validate sees the same loops in the files, before anything is played.
TEST_F(DataTest, ValidateWarnsAboutLoopsItCanSee) {
    test::TempFolder dir;
    // Chain presses A but nothing leads back to Chain, so it gets no warning of its own. Four
    // buttons here give two warnings: one for Self, and one for A and B together, told from A's
    // side.
    test::WriteFile(dir.Path() / "scenes/Loops.scene.json", R"({ "objects": [
      { "name": "Self", "components": [ { "type": "Button", "onClick": [ { "target": "Self:Button", "call": "Press" } ] } ] },
      { "name": "A", "components": [ { "type": "Button", "onClick": [ { "target": "B:Button", "call": "Press" } ] } ] },
      { "name": "B", "components": [ { "type": "Button", "onClick": [ { "target": "A:Button", "call": "Press" } ] } ] },
      { "name": "Chain", "components": [ { "type": "Button", "onClick": [ { "target": "A:Button", "call": "Press" } ] } ] } ] })");
    test::WriteFile(dir.Path() / "templates/Pad.json", R"({ "name": "Pad", "components": [
      { "type": "Button", "onClick": [ { "target": "Pad:Button", "call": "Press" } ] } ] })");
    GameFolder game(*engine, registry, dir.Path());
    const Diagnostics found = game.Validate();
    std::vector<std::string> loops;
    for (const Diagnostic& d : found.Entries()) {
        // Keeps the loop warnings alone, so other findings about these small files cannot upset
        // the comparison.
        if (d.message.find("set it off again") != std::string::npos) {
            loops.push_back(d.ToString());
        }
    }
    const std::string kWarning = ": warning: ";
    const std::string kSays = ": its listeners set it off again, which a run refuses after a few turns: ";
    // Sorting frees the test from the order in which Validate visits files and objects. The
    // expected list below is therefore written in sorted order.
    std::sort(loops.begin(), loops.end());
    EXPECT_EQ(loops, (std::vector<std::string>{
                         "scenes/Loops.scene.json" + kWarning + "A:Button.onClick" + kSays +
                             "A:Button.onClick -> B:Button.Press -> B:Button.onClick -> A:Button.Press -> "
                             "A:Button.onClick",
                         "scenes/Loops.scene.json" + kWarning + "Self:Button.onClick" + kSays +
                             "Self:Button.onClick -> Self:Button.Press -> Self:Button.onClick",
                         "templates/Pad.json" + kWarning + "Pad:Button.onClick" + kSays +
                             "Pad:Button.onClick -> Pad:Button.Press -> Pad:Button.onClick"}));
}

// Starting from 0, the handler runs for the values 0 to 7, and the raise with 8 is refused, which
// makes 8 calls.
TEST(EventLoops, AHandlerThatRaisesItsOwnEventIsCutOff) {
    Event<int> changed("Score.Changed");
    int calls = 0;
    ScopedConnection again = changed.Connect([&](int value) {
        ++calls;
        changed.Raise(value + 1);
    });
    LogCapture log;
    changed.Raise(0);
    EXPECT_EQ(calls, ReentryGuard::kMaxDepth);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Score.Changed sets itself off again: refused after 8 nested calls "
                        "(Score.Changed -> Score.Changed)"));
    // A raise that nests a few times without looping is fine.
    log.Clear();
    // The second run shows that the depth falls back once a raise has unwound: changed gets its
    // full 8 turns again, although it now runs inside Outer. The argument is just a starting
    // value, since the handler never uses it to stop, so one new error is logged.
    calls = 0;
    Event<> outer("Outer");
    ScopedConnection nested = outer.Connect([&] { changed.Raise(ReentryGuard::kMaxDepth); });
    outer.Raise();
    EXPECT_EQ(calls, ReentryGuard::kMaxDepth);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace ck::datatest
