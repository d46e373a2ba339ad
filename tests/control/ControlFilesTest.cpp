#include "casualkit/control/PlayerController.h"
#include "casualkit/control/SwipeInputController.h"
#include "casualkit/control/TapAction.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/scene/SceneManager.h"
#include "control/ControlFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace ck {
namespace {

// A level's controls as a designer writes them: the controller's press opens a swipe and counts a
// tap, its hold checks the swipe; a swipe to the right turns the player, and the second tap switches
// input off.
class ControlFiles : public test::ControlTest {
protected:
    ControlFiles() {
        const std::filesystem::path file = game.Path() / "scenes/Controls.scene.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({ "objects": [
            { "name": "Hero", "position": [0, 0, 10] },
            { "name": "Controls", "components": [
                { "type": "PlayerController", "playerObject": "Hero", "startDelayTime": 0.5,
                  "useMouse": false, "actionKey": "Space",
                  "OnSelectInput": [ { "target": "Controls:SwipeInputController", "call": "StartDrag" },
                                     { "target": "Controls:TapAction", "call": "OnTapStart" } ],
                  "OnHoldInput": [ { "target": "Controls:SwipeInputController", "call": "CheckDrag" } ] },
                { "type": "SwipeInputController", "swipeSensitivity": [100, 100],
                  "onSwipedRight": [ { "target": "Controls:PlayerController", "call": "ForceRotate",
                                       "arg": "0 90 0" } ] },
                { "type": "TapAction", "triggerOnThisActionCount": 2,
                  "actionTrigger": [ { "target": "Controls:PlayerController", "call": "TogglePlayerActive",
                                       "arg": false } ] } ] } ] })";
        gameFolder = std::make_unique<GameFolder>(*engine, registry, game.Path());
    }

    test::TempFolder game;
    std::unique_ptr<GameFolder> gameFolder;
};

TEST_F(ControlFiles, ALevelWiresItsSchemesToTheController) {
    ASSERT_NE(engine->Scenes().Load("Controls", LoadSceneMode::Additive), nullptr);
    engine->RunFrames(1);
    auto* controls = engine->FindFirstOfType<PlayerController>();
    auto* swipe = engine->FindFirstOfType<SwipeInputController>();
    auto* taps = engine->FindFirstOfType<TapAction>();
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(swipe, nullptr);
    ASSERT_NE(taps, nullptr);
    EXPECT_EQ(controls->actionKey, KeyCode::Space);
    EXPECT_EQ(controls->startDelayTime, 0.5f);

    // The game starts; input is accepted half a second later.
    levels->GameDoStart();
    EXPECT_FALSE(controls->playerActive);
    Run({}, 31);
    ASSERT_TRUE(controls->playerActive);

    // First press, with the pointer dragged to the right while the key is held: the hold checks the
    // drag, the swipe turns the hero.
    constexpr const char* kKeyDown = R"("key": "down", "code": "Space")";
    constexpr const char* kKeyUp = R"("key": "up", "code": "Space")";
    Run({{1, R"("pointer": "move", "x": 500, "y": 960)"},
         {1, kKeyDown},
         {3, R"("pointer": "move", "x": 650, "y": 960)"},
         {5, kKeyUp}},
        5);
    EXPECT_FALSE(swipe->isDragging);
    EXPECT_EQ(taps->currActionCount, 1);
    Run({}, 62);
    SceneObject& hero = *controls->playerObject;
    const Vec3 forward = hero.GetTransform().Rotation() * Vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(forward, Vec3(1, 0, 0)), 0, 1e-3);

    // The second press is the second tap: input goes off, and the cursor shows again.
    Run({{1, kKeyDown}, {2, kKeyUp}}, 2);
    EXPECT_EQ(taps->currActionCount, 2);
    EXPECT_FALSE(controls->playerActive);
    EXPECT_TRUE(Input::CursorVisible());
    Run({{1, kKeyDown}}, 1);
    EXPECT_EQ(taps->currActionCount, 2);
}

}  // namespace
}  // namespace ck
