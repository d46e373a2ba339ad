/*
 * Plays a timed level written as a scene file, from loading to loss. The JSON goes to a temporary
 * folder, is loaded through GameFolder on top of a booted game, and is then driven by level start,
 * score and elapsed time. The checks follow what the wiring in the JSON produces: texts, a colour,
 * objects switched on and finally the result.
 */
#include "casualkit/core/SceneController.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/ClockController.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreDisplay.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace ck {
namespace {

namespace fs = std::filesystem;

// A timed level as a designer writes it: a three-second countdown that ends the game as a loss, a
// score text, and two flags the wired actions switch on.
class TimedLevelFile : public test::ManagerTest {
protected:
    TimedLevelFile() {
        // Paths such as HUD/Clock:Text name an object by its place in the tree and, after the
        // colon, a component on it, so renaming a child means changing the paths too.
        Write("scenes/Timed.scene.json", R"({ "objects": [
            { "name": "HUD", "components": [
                { "type": "ClockController", "secsLimit": 3, "willCountdown": true, "willResolveGame": true,
                  "winOnEnd": false, "alertTrigger": 1, "alertColor": [1, 0.5, 0, 1],
                  "clockText": "HUD/Clock:Text", "digitalDisplay": "HUD/Clock:Image",
                  "onTimeEnd": [ { "target": "HUD/TimeUp", "call": "SetActive", "arg": true } ] },
                { "type": "ScoreDisplay", "scoreText": "HUD/Score:Text", "currLevelText": "HUD/Level:Text",
                  "onScoreUpdated": [ { "target": "HUD/Scored", "call": "SetActive", "arg": true } ] } ],
              "children": [
                { "name": "Clock", "components": [ { "type": "Text" }, { "type": "Image" } ] },
                { "name": "Score", "components": [ { "type": "Text" } ] },
                { "name": "Level", "components": [ { "type": "Text" } ] },
                { "name": "TimeUp", "active": false },
                { "name": "Scored", "active": false } ] } ] })");
        gameFolder = std::make_unique<GameFolder>(*engine, registry, gameDir.Path());
        levels->levelList = MakeLevels(1);
        Boot();
        engine->RunFrames(2);
    }
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = gameDir.Path() / path;
        // The folder comes first because an ofstream does not create directories. The stream below
        // is a temporary, so it flushes and closes at the end of its statement, before the file is
        // read.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    SceneObject* Find(const std::string& name) const { return engine->FindObject(name); }

    test::TempFolder gameDir;
    // Declared after gameDir, so it is destroyed before it.
    std::unique_ptr<GameFolder> gameFolder;
};

TEST_F(TimedLevelFile, TheClockAndScoreWiredInTheSceneRunTheGame) {
    LogCapture log;
    ASSERT_NE(engine->Scenes().Load("Timed", LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Time passes here before the game starts, and the countdown still reads its full three
    // seconds.
    engine->RunFrames(1, 0.25f);

    const Text& clockText = *Find("Clock")->GetComponent<Text>();
    EXPECT_EQ(clockText.GetText(), "00:03");
    EXPECT_EQ(Find("Score")->GetComponent<Text>()->GetText(), "0/100");
    EXPECT_EQ(Find("Level")->GetComponent<Text>()->GetText(), "1");

    levels->GameDoStart();
    score->AddScore(3);
    EXPECT_EQ(Find("Score")->GetComponent<Text>()->GetText(), "3/100");
    EXPECT_NE(engine->FindObject("Scored"), nullptr);

    // Eight frames of 0.25 s, a step that binary floats hold exactly: 3 - 2 = 1 second is left,
    // which meets alertTrigger and applies alertColor.
    engine->RunSeconds(2, 0.25f);
    EXPECT_EQ(clockText.GetText(), "00:01");
    EXPECT_EQ(Find("Clock")->GetComponent<Image>()->color, Vec4(1, 0.5f, 0, 1));  // the warning

    // At zero the onTimeEnd actions have run while the game is not resolved yet. The result
    // follows within the next 1.25 s, as a loss because winOnEnd is false.
    engine->RunSeconds(1, 0.25f);
    EXPECT_EQ(clockText.GetText(), "00:00");
    EXPECT_NE(engine->FindObject("TimeUp"), nullptr);
    EXPECT_FALSE(game->GameHasResolved());

    engine->RunSeconds(1.25, 0.25f);
    EXPECT_TRUE(game->GameHasResolved());
    EXPECT_FALSE(game->IsWinResult());
    EXPECT_TRUE(scenes->IsSceneOpen("Continue"));
}

}  // namespace
}  // namespace ck
