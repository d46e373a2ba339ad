#include "casualkit/engine/animation/AnimationPlayer.h"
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

struct BrokenFile {
    const char* path;
    const char* text;
    const char* expected;  // a whole line of the report, or the part of it that names file, place and problem
};

// Animation, mixer and sound descriptions and the folder's input script, each broken in one way, in
// one game folder: validation finds the files by their names (or through the scene that names
// them) and reports each problem at its line and column.
const BrokenFile kBroken[] = {
    {"assets/anim/Rider.anim.json", R"({ "defaultState": "idle",
  "states": [ { "name": "idle", "loop": true },
              { "name": "trick", "length": 0.5, "next": "land" } ] })",
     "assets/anim/Rider.anim.json:3:57: error: states[1].next: no state 'land'"},
    {"assets/anim/Cut.anim.json", R"({ "states": [ { "name": "a" )",
     "assets/anim/Cut.anim.json:1:15: error: not JSON: an object is not closed"},
    {"assets/audio/Main.mixer.json", R"({ "groups": [ { "name": "Master", "children": [ { "name": 3 } ] } ],
  "parameters": [ { "name": "sfxVol", "group": "SFX" } ] })",
     "assets/audio/Main.mixer.json:1:59: error: groups[0].children[0].name: expected a string, got a number"},
    {"assets/audio/Main.mixer.json", nullptr,
     "assets/audio/Main.mixer.json:2:48: error: parameters[0].group: no group 'SFX'"},
    {"assets/sounds/bgm.sound.json", R"({ "lenght": 93.5 })",
     "assets/sounds/bgm.sound.json:1:1: error: a sound description needs \"length\", a number of seconds"},
    {"assets/sounds/bgm.sound.json", nullptr,
     "assets/sounds/bgm.sound.json:1:13: warning: SoundClip has no field 'lenght'; did you mean 'length'?"},
    {"assets/sounds/hit.wav", "RIFF....AVI LIST", "assets/sounds/hit.wav: error: not a WAV file"},
    // No suffix tells its class: it is checked as the animation the scene below names.
    {"assets/anim/Named.json", R"({ "states": [ { "name": "a", "speed": "fast" } ] })",
     "assets/anim/Named.json:1:39: error: states[0].speed: expected a number, got a string"},
    {"scenes/Rider.scene.json",
     R"({ "objects": [ { "name": "Rider", "components": [ { "type": "AnimationPlayer", "description": "assets/anim/Named.json" } ] } ] })",
     "scenes/Rider.scene.json:1:95: error: Rider:AnimationPlayer.description: 'assets/anim/Named.json' could "
     "not be loaded as AnimationDescription"},
    {"autoplay.json", R"({ "events": [ { "t": 1, "click": "Canvas/PlayButton" },
  { "t": 2, "key": "down", "code": "Esc" } ] })",
     "autoplay.json:2:36: error: events[1].code: 'Esc' is no value of KeyCode"},
};

class BrokenAssetFiles : public DataTest {
protected:
    BrokenAssetFiles() {
        for (const BrokenFile& file : kBroken) {
            if (file.text != nullptr) {
                Write(file.path, file.text);
            }
        }
    }
    void Write(const std::string& path, const std::string& text) { test::WriteFile(dir.Path() / path, text); }
    test::TempFolder dir;
};

TEST_F(BrokenAssetFiles, ValidationReportsEachProblemWithItsPlace) {
    // Broken, but nothing names it and its name tells no class: it is no asset of the game.
    Write("assets/notes/todo.json", "{ not json");
    GameFolder game(*engine, registry, dir.Path());
    const Diagnostics found = game.Validate();
    std::string report;
    for (const Diagnostic& d : found.Entries()) {
        report += d.ToString() + "\n";
    }
    for (const BrokenFile& file : kBroken) {
        EXPECT_NE(report.find(file.expected), std::string::npos)
            << "missing: " << file.expected << "\nreport:\n"
            << report;
    }
    EXPECT_EQ(report.find("todo.json"), std::string::npos) << report;
    EXPECT_EQ(found.ErrorCount(), 9u)
        << report;  // each file's problems once, though the scene names one of them
    EXPECT_EQ(found.WarningCount(), 1u) << report;
}

TEST_F(BrokenAssetFiles, TheGameLogsABrokenAssetAndGoesOnWithout) {
    GameFolder game(*engine, registry, dir.Path());
    LogCapture log;
    Scene* scene = engine->Scenes().Load("Rider");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Roots()[0]->GetComponent<AnimationPlayer>()->description, nullptr);
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "assets/anim/Named.json:1:39: error: states[0].speed: expected a number, got a string"));
    engine->RunFrames(2);
}

TEST_F(BrokenAssetFiles, DeeplyNestedFilesAreRefusedAtTheirPlace) {
    // A mixer nested 30,000 groups deep once took 13 GB in validate; 100,000 crashed it.
    constexpr int kDepth = 30'000;
    std::string mixer = R"({ "groups": [)";
    for (int i = 0; i < kDepth; ++i) {
        mixer += R"({ "name": "g", "children": [)";
    }
    for (int i = 0; i < kDepth; ++i) {
        mixer += "] }";
    }
    Write("assets/audio/Deep.mixer.json", mixer + "] }");
    Write("autoplay.json", R"({ "events": )" + std::string(kDepth, '[') + std::string(kDepth, ']') + " }");
    GameFolder game(*engine, registry, dir.Path());
    const Diagnostics found = game.Validate();
    std::string report;
    for (const Diagnostic& d : found.Entries()) {
        report += d.ToString() + "\n";
    }
    for (const char* file : {"assets/audio/Deep.mixer.json:1:", "autoplay.json:1:"}) {
        const std::size_t at = report.find(file);
        ASSERT_NE(at, std::string::npos) << file << "\n" << report;
        EXPECT_NE(report.find("not JSON: values are nested too deeply", at), std::string::npos) << report;
    }
}

}  // namespace
}  // namespace ck::datatest
