/*
 * Runs the validate and schema commands in-process by calling Validate and PrintSchema directly,
 * then judges them by exit code and by the text they print or write. The validation tests build a
 * throwaway game folder, capture standard output around the call and search it for an expected
 * message. The schema tests let PrintSchema write a file, read it back and hand it to a
 * SchemaChecker, which then accepts or rejects sample JSON. Each test owns its temporary folder,
 * so no test depends on files left by another.
 */
#include "SchemaCommand.h"
#include "ValidateCommand.h"
#include "support/SchemaChecker.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ck::app {
namespace {

const std::filesystem::path kDemoGame = std::filesystem::path(CK_FIXTURES_DIR) / "demo-game";

// The mask 4242 lies between 0 and 65536, the two values the table below expects to be refused.
constexpr const char* kSettings = R"({
  "app": { "applicationId": "com.casualkit.validate-test" },
  "save": { "keyPassword": "validate-password-22ch", "keySalt": "validate-salt-23-charss",
            "ivPassword": "validate-iv-password-23", "ivSalt": "validate-iv-salt-23-chr" },
  "secureInt": { "mask": 4242 } })";

// What a run needs: settings with an application id, save constants and a mask, and a boot scene.
void MakeRunnable(const std::filesystem::path& game) {
    test::WriteFile(game / "settings.json", kSettings);
    test::WriteFile(game / "scenes/_PersistentScene.scene.json", R"({ "objects": [] })");
}

// A file that cannot be opened yields an empty string rather than an error, so a wrong path only
// shows up in the check made on the text.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ValidateCommand, ACleanFolderPassesWithASummary) {
    // The capture has to start before the command prints and be ended by GetCapturedStdout,
    // because googletest allows only one stdout capture at a time.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Validate(ValidateOptions{kDemoGame, false}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("2 scenes, 0 templates, 0 data files: 0 errors, 0 warnings"), std::string::npos)
        << out;
}

// Folders that `run` refuses: validate reports them too, with the run's messages, and fails.
TEST(ValidateCommand, WhatARunRefusesFailsValidation) {
    struct Case {
        const char* name;
        const char* settings;  // null: no settings.json
        bool bootScene;
        const char* expected;
    };
    // Exit code 1 is the same for all rows, so the expected text is what ties a row to its own
    // problem. It is matched as a substring, which lets a folder report other problems too: the
    // first two rows use the same empty folder and look for one message each.
    const Case cases[] = {
        {"EmptyFolder", nullptr, false, "settings.json: error: there is no settings.json"},
        {"EmptyFolderHasNoBootScene", nullptr, false,
         "scenes/_PersistentScene.scene.json: error: there is no boot scene"},
        {"NoApplicationId",
         R"({ "save": { "keyPassword": "validate-password-22ch", "keySalt": "validate-salt-23-charss",
            "ivPassword": "validate-iv-password-23", "ivSalt": "validate-iv-salt-23-chr" }, "secureInt": { "mask": 1 } })",
         true, "settings.json: error: settings.json has no \"app\" applicationId"},
        {"ApplicationIdIsNoFolderName", R"({ "app": { "applicationId": "../other" } })", true,
         "'../other' cannot name a data folder"},
        {"ShortSaveConstant", R"({ "app": { "applicationId": "x" }, "secureInt": { "mask": 1 },
            "save": { "keyPassword": "short", "keySalt": "validate-salt-23-charss",
            "ivPassword": "validate-iv-password-23", "ivSalt": "validate-iv-salt-23-chr" } })",
         true, "keyPassword"},
        {"NoSaveSection", R"({ "app": { "applicationId": "x" } })", true,
         "settings.json has no \"save\" section: save files can be neither written nor read"},
        {"MaskZero", R"({ "app": { "applicationId": "x" }, "secureInt": { "mask": 0 } })", true, "mask"},
        {"MaskTooLarge", R"({ "app": { "applicationId": "x" }, "secureInt": { "mask": 65536 } })", true,
         "mask"},
        {"NoBootScene", kSettings, false, "there is no boot scene"},
    };
    for (const Case& c : cases) {
        // A new folder for each row keeps the settings or boot scene of one row from reaching the
        // next.
        test::TempFolder game;
        // The rows without settings and boot scene write nothing, so the folder is created here to
        // make them test an empty folder and not an absent one.
        std::filesystem::create_directories(game.Path());
        if (c.settings != nullptr) {
            test::WriteFile(game.Path() / "settings.json", c.settings);
        }
        if (c.bootScene) {
            test::WriteFile(game.Path() / "scenes/_PersistentScene.scene.json", R"({ "objects": [] })");
        }
        testing::internal::CaptureStdout();
        // EXPECT rather than ASSERT lets the loop reach the end of the capture and go on to the
        // remaining rows after a failure.
        EXPECT_EQ(Validate(ValidateOptions{game.Path(), false}), 1) << c.name;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.name << "\n" << out;
    }
}

TEST(ValidateCommand, ProblemsArePrintedWithTheirPlaceAndFail) {
    test::TempFolder game;
    MakeRunnable(game.Path());
    std::filesystem::create_directories(game.Path() / "scenes");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Validate reads it.
    std::ofstream(game.Path() / "scenes/Bad.scene.json")
        << R"({ "objects": [ { "name": "Turret", "components": [ { "type": "DemoSpiner" } ] },
                { "name": "Mover", "components": [ { "type": "DemoMover", "velocity": [0, 1], "speed": 2 } ] } ] })";
    testing::internal::CaptureStdout();
    EXPECT_EQ(Validate(ValidateOptions{game.Path(), false}), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    // The place is line and column counted from 1: column 62 of the first line is the opening
    // quote of "DemoSpiner", the value at fault and not the start of its object.
    EXPECT_NE(
        out.find("scenes/Bad.scene.json:1:62: error: Turret: unknown component type 'DemoSpiner'; did you "
                 "mean 'DemoSpinner'?"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("Mover:DemoMover.velocity: expected an array of 3 numbers, got an array of 2 values"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("warning: Mover:DemoMover: DemoMover has no field 'speed'"), std::string::npos) << out;
    // The unknown type and the two-number velocity are the 2 errors; the unknown field 'speed' is
    // the 1 warning.
    EXPECT_NE(out.find("2 errors, 1 warning"), std::string::npos) << out;
}

TEST(ValidateCommand, StrictFailsOnWarnings) {
    test::TempFolder game;
    MakeRunnable(game.Path());
    std::filesystem::create_directories(game.Path() / "scenes");
    std::ofstream(game.Path() / "scenes/Newer.scene.json")
        << R"({ "objects": [ { "name": "M", "components": [ { "type": "DemoMover", "fromANewerKit": 1 } ] } ] })";
    testing::internal::CaptureStdout();
    // An unknown field is only a warning, so the same unchanged folder passes with the flag false
    // and fails with it true.
    EXPECT_EQ(Validate(ValidateOptions{game.Path(), false}), 0);
    EXPECT_EQ(Validate(ValidateOptions{game.Path(), true}), 1);
    // The text is discarded; the call only ends the capture that spans both runs.
    testing::internal::GetCapturedStdout();
}

TEST(SchemaCommand, WritesTheSchemaOfTheRegisteredTypes) {
    test::TempFolder dir;
    const std::filesystem::path file = dir.Path() / "schema.json";
    EXPECT_EQ(PrintSchema(SchemaOptions{"scene", file}), 0);
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("\"$schema\": \"https://json-schema.org/draft/2020-12/schema\""), std::string::npos);
    EXPECT_NE(text.find("\"component.DemoSpawner\""), std::string::npos);
    // An unknown schema kind gives 2, distinct from the 0 of a schema that was written.
    EXPECT_EQ(PrintSchema(SchemaOptions{"pictures", {}}), 2);
}

// Every file of the bundled sample game matches the schema the program prints.
TEST(SchemaCommand, TheSampleGameMatchesItsSchema) {
    test::TempFolder dir;
    const std::filesystem::path file = dir.Path() / "schema.json";
    // ASSERT, because the checker below is built from this file and its verdicts would mean
    // nothing without it.
    ASSERT_EQ(PrintSchema(SchemaOptions{"all", file}), 0);
    test::SchemaChecker checker(ReadText(file));
    int checked = 0;
    const std::filesystem::path game = std::filesystem::path(CK_SOURCE_DIR) / "game";
    for (const std::string folder : {"scenes", "templates", "data"}) {
        // The iterator throws if the folder does not exist, and it does not descend into
        // subfolders.
        for (const auto& entry : std::filesystem::directory_iterator(game / folder)) {
            EXPECT_TRUE(checker.Check(ReadText(entry.path()))) << entry.path() << "\n" << checker.Report();
            ++checked;
        }
    }
    EXPECT_TRUE(checker.Check(ReadText(game / "settings.json"))) << checker.Report();
    // Guards against passing with almost nothing checked: the count covers the three folders, not
    // settings.json, and must reach at least 4.
    EXPECT_GT(checked, 3);
}

// Each file format has a schema of its own that the sample game's files match and that catches
// the mistakes an editor should underline.
TEST(SchemaCommand, FileFormatsHaveSchemasOfTheirOwn) {
    struct Case {
        const char* kind;
        std::string text;
        bool valid;
    };
    const std::filesystem::path game = std::filesystem::path(CK_SOURCE_DIR) / "game";
    // Valid rows show that a schema is not too strict, invalid ones that it is not too loose: for
    // "sound", a length of 93.5 must pass and a length of "long" must not.
    const Case cases[] = {
        {"mixer", ReadText(game / "assets/audio/Mixer.json"), true},
        {"mixer", R"({ "groups": [ { "name": "Master", "volume": 0 } ] })", false},
        {"input", ReadText(game / "autoplay.json"), true},
        {"input",
         R"({ "events": [ { "rt": 2, "touches": [ { "id": 0, "phase": "cancelled", "x": 1, "y": 2 } ] } ] })",
         true},
        {"input", R"({ "events": [ { "t": 1, "pointer": "press" } ] })", false},
        {"animation",
         R"({ "defaultState": "idle", "states": [ { "name": "idle", "loop": true, "events": [ { "t": 0, "call": "Step",
              "arg": 2 } ] } ], "parameters": [ { "name": "hasStarted", "type": "bool", "value": false } ] })",
         true},
        {"animation",
         R"({ "states": [ { "name": "idle", "events": [ { "t": 0, "call": "Step", "arg": [1] } ] } ] })",
         false},
        {"sound", R"({ "length": 93.5, "channels": 2 })", true},
        {"sound", R"({ "length": "long" })", false},
    };
    test::TempFolder dir;
    for (const Case& c : cases) {
        // Rows of one kind share a file name, so the three "input" rows write input.schema.json
        // anew each time.
        const std::filesystem::path file = dir.Path() / (std::string(c.kind) + ".schema.json");
        ASSERT_EQ(PrintSchema(SchemaOptions{c.kind, file}), 0) << c.kind;
        test::SchemaChecker checker(ReadText(file));
        // Comparing with the expected verdict makes a wrongly accepted text fail as well as a
        // wrongly rejected one.
        EXPECT_EQ(checker.Check(c.text), c.valid) << c.kind << ": " << c.text << "\n" << checker.Report();
    }
}

}  // namespace
}  // namespace ck::app
