#include "behaviours/MoverFixture.h"
#include "casualkit/behaviours/Fwd.h"
#include "casualkit/behaviours/ObjectMoveLoop.h"
#include "casualkit/behaviours/ObjectMovement.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/scene/SceneManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace ck {
namespace {

// The movers as a designer writes them in a level scene: fields by name, enumerations by name, and
// a speed set by a wired action with a vector text when the game starts.
class MoverFiles : public test::MoverTest {
protected:
    MoverFiles() {
        RegisterBehaviourTypes(registry);
        const std::filesystem::path file = game.Path() / "scenes/Road.scene.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({ "objects": [
            { "name": "Car", "components": [
                { "type": "ObjectMovement", "moveSpeed": [0, 0, 4], "speedIncrement": [0, 0, 1],
                  "incrementTrigger": "Level", "changeDirectionOnSpeedChange": false } ] },
            { "name": "Platform", "position": [1, 0, 0], "components": [
                { "type": "ObjectMoveLoop", "moveSpeed": [2, 0, 0], "moveDistance": [0, 3, 0],
                  "transitionType": "InOutSine" } ] },
            { "name": "Starter", "components": [
                { "type": "LevelManagerListener",
                  "onGameStart": [ { "target": "Car:ObjectMovement", "call": "AdjustMoveSpeed", "arg": "0 0 9" },
                                   { "target": "Car:ObjectMovement", "call": "IncrementMoveSpeed", "arg": "1 0 0" } ] } ] } ] })";
        gameFolder = std::make_unique<GameFolder>(*engine, registry, game.Path());
    }

    test::TempFolder game;
    std::unique_ptr<GameFolder> gameFolder;
};

TEST_F(MoverFiles, ASceneSetsTheMoversAndWiredActionsSetTheirSpeeds) {
    // Loaded as the game loads a level, so that every field is read before the movers are created.
    ASSERT_NE(engine->Scenes().Load("Road", LoadSceneMode::Additive), nullptr);
    engine->RunFrames(1);

    auto* car = engine->FindFirstOfType<ObjectMovement>();
    auto* platform = engine->FindFirstOfType<ObjectMoveLoop>();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(car->incrementTrigger, SpeedIncrementTriggerType::Level);
    EXPECT_EQ(car->CurrMoveSpeed(), Vec3(0, 0, 4));
    EXPECT_EQ(platform->transitionType, Ease::InOutSine);
    EXPECT_EQ(platform->endPos, Vec3(1, 3, 0));

    // Level index 0: the level increment takes one speedIncrement off, then the wired actions run.
    StartGame();
    EXPECT_EQ(car->CurrMoveSpeed(), Vec3(1, 0, 9));
}

}  // namespace
}  // namespace ck
