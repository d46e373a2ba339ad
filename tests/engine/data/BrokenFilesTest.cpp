/*
 * Writes a folder of faulty scene, template, data and settings files and checks how GameFolder
 * copes with it. The table kBroken drives both halves: the fixture writes its texts to a temporary
 * folder, and the validation test then looks for its expected messages in the joined report. The
 * files are on disk before a test body makes its GameFolder, so validating and loading see the
 * same content. A second test loads two of the scenes through the engine and checks what survives,
 * and the last one expects a well-formed sample folder to give no entry at all.
 */
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/platform/Log.h"
#include "support/DataFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ck::datatest {
namespace {

// One row is one expectation, not one file. A null text means that an earlier row has already
// written the file: scenes/Kinds.scene.json is written once and searched for by eleven rows. A
// null expected marks a file that is there only to support another row.
struct BrokenFile {
    const char* path;
    const char* text;
    // Lines and columns count from 1. In BadJson the text { "objects": [ { "name": "A" ] } has its
    // stray ']' as the 30th character, hence 1:30.
    const char* expected;  // a whole line of the report, or the part of it that names file, place and problem
};

// Each file is broken in one way; they all sit in one game folder, so the table also shows that
// one validation pass reports every problem of every file.
const BrokenFile kBroken[] = {
    {"scenes/BadJson.scene.json", "{ \"objects\": [ { \"name\": \"A\" ] }",
     "scenes/BadJson.scene.json:1:30: error: not JSON: expected ',' or '}' after an object member"},
    {"scenes/WrongType.scene.json",
     R"({ "objects": [ { "name": "Player",
  "components": [ { "type": "Mover", "speed": "fast" } ] } ] })",
     "scenes/WrongType.scene.json:2:47: error: Player:Mover.speed: expected a number, got a string"},
    {"scenes/UnknownComponent.scene.json",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Movr" } ] } ] })",
     "scenes/UnknownComponent.scene.json:1:57: error: A: unknown component type 'Movr'; did you mean "
     "'Mover'?"},
    {"scenes/UnknownField.scene.json",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Mover", "sped": 2 } ] } ] })",
     "scenes/UnknownField.scene.json:1:74: warning: A:Mover: Mover has no field 'sped'; did you mean "
     "'speed'?"},
    {"scenes/MissingRef.scene.json",
     R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "components": [
       { "type": "AllKinds", "other": "A/Nobody" } ] } ] } ] })",
     "scenes/MissingRef.scene.json:2:39: error: A/B:AllKinds.other: no object 'A/Nobody' in this file"},
    {"scenes/NoOperation.scene.json",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "Mover" }, { "type": "Wired",
       "onFire": [ { "target": "A", "call": "Hide" }, { "target": "A:Mover", "call": "Stpo" } ] } ] } ] })",
     "scenes/NoOperation.scene.json:2:86: error: A:Wired.onFire[1]: Mover has no operation 'Stpo'; did you "
     "mean 'Stop'?"},
    {"scenes/NoOperation.scene.json", nullptr,
     "scenes/NoOperation.scene.json:2:45: error: A:Wired.onFire[0]: SceneObject has no operation 'Hide'"},
    {"scenes/NoName.scene.json", R"({ "objects": [ { "tag": "X", "children": [ { "name": "Lost" } ] } ] })",
     "scenes/NoName.scene.json:1:16: error: an object needs a \"name\" string; it is left out with "
     "everything below it"},
    {"scenes/Kinds.scene.json",
     R"({ "objects": [ { "name": "A", "layer": "Ghost", "position": [1, 2],
  "components": [ { "type": "Recorder" }, { "type": "AllKinds", "flavor": "Lemon", "mover": "A:Recorder",
    "spawn": "templates/Missing.json", "table": "data/Other.json", "note": "data/Other.json", "count": 1.5,
    "others": ["A", 3] },
  { "type": "Wired", "onText": [ { "target": "A:Recorder", "call": "SetCount" } ],
    "onFire": [ { "target": "A:Recorder", "call": "SetCount", "arg": "x" } ] } ] } ] })",
     "A: no layer is named 'Ghost'"},
    {"scenes/Kinds.scene.json", nullptr, "A: \"position\" must be [x, y, z]"},
    {"scenes/Kinds.scene.json", nullptr,
     "A:AllKinds.flavor: 'Lemon' is no value of Flavor; expected one of Vanilla, Mint, Cocoa"},
    {"scenes/Kinds.scene.json", nullptr, "A:AllKinds.mover: 'A:Recorder' is a Recorder, not a Mover"},
    {"scenes/Kinds.scene.json", nullptr, "A:AllKinds.spawn: cannot find 'templates/Missing.json'"},
    {"scenes/Kinds.scene.json", nullptr,
     "A:AllKinds.table: 'data/Other.json' holds a OtherTable, not a LevelTable"},
    {"scenes/Kinds.scene.json", nullptr, "A:AllKinds.note: 'data/Other.json' is no sound clip file (.txt)"},
    {"scenes/Kinds.scene.json", nullptr, "A:AllKinds.count: expected a whole number, got 1.5"},
    {"scenes/Kinds.scene.json", nullptr, "A:AllKinds.others[1]: expected an object path"},
    {"scenes/Kinds.scene.json", nullptr,
     "A:Wired.onText[0]: Recorder.SetCount takes int and this list passes string; give the listener an "
     "\"arg\""},
    {"scenes/Kinds.scene.json", nullptr, "A:Wired.onFire[0]: expected int for SetCount, got a string"},
    {"scenes/HugeNumbers.scene.json",
     R"({ "objects": [ { "name": "Far", "position": [1e39, 0, 0], "components": [ { "type": "Mover", "speed": -1e39 } ] } ] })",
     "scenes/HugeNumbers.scene.json:1:46: error: Far: \"position\": the number is too large for a float"},
    {"scenes/HugeNumbers.scene.json", nullptr, "Far:Mover.speed: the number is too large for a float"},
    {"templates/Scene.json", R"({ "objects": [] })",
     "templates/Scene.json:1:1: error: a template file is one object { \"name\": ..., ... }, not a scene"},
    {"data/Other.json", R"({ "type": "OtherTable", "size": 3 })", nullptr},
    {"data/WrongData.json",
     R"({ "type": "LevelTable", "data": [ { "id": "1" }, { "id": 2, "stats": { "level": 0 } } ] })",
     "data/WrongData.json:1:58: error: LevelTable.data[1].id: expected a string, got a number"},
    {"data/WrongData.json", nullptr,
     "data/WrongData.json:1:81: warning: LevelTable.data[1].stats.level: the value 0 is outside 1..99"},
    {"data/UnknownType.json", R"({ "type": "LevelTabel" })",
     "data/UnknownType.json:1:11: error: unknown data asset type 'LevelTabel'; did you mean 'LevelTable'?"},
    {"settings.json", R"({ "layers": ["Default", 3] })",
     "settings.json:1:25: error: layers[1]: a layer name must be a string"},
};

// GoogleTest makes a new fixture object for each test, so each test works on its own freshly
// written copy of the table's files.
class BrokenFiles : public DataTest {
protected:
    BrokenFiles() {
        for (const BrokenFile& file : kBroken) {
            // Rows that only add an expectation have nothing to write. Their file must stay as the
            // earlier row left it, so a row with a null text has to come after the one that
            // carries the text.
            if (file.text == nullptr) {
                continue;
            }
            test::WriteFile(dir.Path() / file.path, file.text);
        }
    }
    // As a member it outlives the GameFolder that a test body makes over its path.
    test::TempFolder dir;
};

// All entries are joined into one text and each expectation is searched for as a substring, so the
// order in which the files are visited doesn't matter and a row may give just the telling part of
// a line.
TEST_F(BrokenFiles, ValidationReportsEachProblemWithItsPlace) {
    GameFolder game(*engine, registry, dir.Path());
    const Diagnostics found = game.Validate();
    std::string report;
    for (const Diagnostic& d : found.Entries()) {
        report += d.ToString() + "\n";
    }
    for (const BrokenFile& file : kBroken) {
        // data/Other.json is a valid OtherTable that exists so that the field "table" in Kinds can
        // name an asset of the wrong type. It has no message to look for, and std::string::find
        // must not be given a null pointer.
        if (file.expected != nullptr) {
            EXPECT_NE(report.find(file.expected), std::string::npos)
                << "missing: " << file.expected << "\nreport:\n"
                << report;
        }
    }
    // The two are the unknown field 'sped' and the level 0 outside 1..99. A problem that changes
    // from error to warning, or the other way round, shows up here even where the row's text
    // doesn't name the severity.
    EXPECT_EQ(found.WarningCount(), 2u) << report;
}

TEST_F(BrokenFiles, ABrokenSceneStillLoadsWhatItCanAndTheGameGoesOn) {
    // Only this object is given the folder's path, so it has to exist before the engine can load
    // the folder's scenes by name.
    GameFolder game(*engine, registry, dir.Path());
    // Load returns just the scene and its problems go to the log, so the capture has to be in
    // place before the first Load.
    LogCapture log;
    Scene* scene = engine->Scenes().Load("Kinds");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->Roots().size(), 1u);
    const SceneObject& a = *scene->Roots()[0];
    // Recorder, AllKinds and Wired are all kept: a bad field value costs that value, not the
    // component that holds it.
    EXPECT_EQ(a.Components().size(), 3u);
    EXPECT_EQ(a.GetComponent<AllKinds>()->flavor, Flavor::Vanilla) << "a bad value keeps the default";
    // The only onFire listener passes "x" where SetCount takes an int. It is dropped as a whole,
    // which leaves the list empty.
    EXPECT_EQ(a.GetComponent<Wired>()->onFire.PersistentCount(), 0u);
    // The table has eleven rows for this scene. The check is a lower bound and leaves the exact
    // number of log lines open.
    EXPECT_GE(log.Count(LogLevel::Error), 10u);
    Scene* bad = engine->Scenes().Load("BadJson");
    // Even a file that is not JSON gives a scene rather than null, only without objects. A caller
    // learns of the failure from the empty roots and the log, not from the pointer.
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->Roots().empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 'BadJson' could not be built"));
    engine->RunFrames(2);
}

// Runs on DataTest itself, so none of the broken files are written. Warnings fail it as well as
// errors, which means that a change to the sample folder or a stricter check has to keep both in
// step.
TEST_F(DataTest, TheSampleFolderValidatesClean) {
    GameFolder game(*engine, registry, std::string(CK_FIXTURES_DIR) + "/data-game");
    const Diagnostics found = game.Validate();
    std::string report;
    for (const Diagnostic& d : found.Entries()) {
        report += d.ToString() + "\n";
    }
    EXPECT_TRUE(found.Entries().empty()) << report;
}

}  // namespace
}  // namespace ck::datatest
