#include "ai/AiFixture.h"
#include "casualkit/ai/LineOfSight.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/scene/SceneManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace ck {
namespace {

// A guard level as a designer writes it: a coordinator with one route, a guard that walks it and
// whose sight cone is wired to its own sensing, and a player that scares it.
class AiFiles : public test::AiTest {
protected:
    AiFiles() {
        const std::filesystem::path folderPath = game.Path();
        std::filesystem::create_directories(folderPath / "scenes");
        std::filesystem::create_directories(folderPath / "data");
        std::ofstream(folderPath / "data/Guard.json")
            << R"({ "type": "AiStats", "moveSpeed": 4, "rotateSpeed": 1 })";
        std::ofstream(folderPath / "scenes/Yard.scene.json") << R"({ "objects": [
            { "name": "W0", "position": [0, 0, 8] },
            { "name": "W1", "position": [8, 0, 8] },
            { "name": "Coordinator", "components": [
                { "type": "AiGlobalController", "currObjective": "Elimination",
                  "wayPointSet": [ { "waypoints": ["W0", "W1"] } ] } ] },
            { "name": "Guard", "components": [
                { "type": "AiController", "currState": "Follow", "followState": "Guard:AiFollowState",
                  "targetTags": ["Player"], "aiStats": "data/Guard.json", "returnStateOnLostContact": "Follow" },
                { "type": "AiFollowState", "useWaypoint": true, "overlapOffset": 0.5 },
                { "type": "LineOfSight", "viewAngle": 90, "viewRadius": 6, "targetTags": ["Player"],
                  "ignoreBlockTags": ["Player"],
                  "onTargetFound": [ { "target": "Guard:AiController", "call": "FoundTarget" } ],
                  "onTargetLost": [ { "target": "Guard:AiController", "call": "LostTarget" } ] } ] },
            { "name": "Player", "tag": "Player", "position": [0, 0, -30], "components": [
                { "type": "BoxCollider" }, { "type": "AiStimulus", "reactionState": "Flee" } ] } ] })";
        gameFolder = std::make_unique<GameFolder>(*engine, registry, folderPath);
    }

    test::TempFolder game;
    std::unique_ptr<GameFolder> gameFolder;
};

TEST_F(AiFiles, AGuardWalksItsRouteFleesWhatItSeesAndGoesBack) {
    ASSERT_NE(engine->Scenes().Load("Yard", LoadSceneMode::Additive), nullptr);
    Ticks(1);
    auto* guard = engine->FindFirstOfType<AiController>();
    auto* coordinator = engine->FindFirstOfType<AiGlobalController>();
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(coordinator, nullptr);
    EXPECT_EQ(coordinator->currAlive, 1);
    EXPECT_FLOAT_EQ(guard->currSpeed, 4);

    // The game starts: the guard heads for W0 along +z.
    StartGame();
    Ticks(50);
    const Transform& body = guard->GetTransform();
    EXPECT_GT(body.Position().z, 2);
    EXPECT_EQ(guard->currState, AiState::Follow);

    // The player steps into the cone ahead: within a search pass the guard flees from it.
    SceneObject& player = *engine->FindObject("Player");
    player.GetTransform().SetPosition(body.Position() + Vec3(0, 0, 3));
    Ticks(12);
    EXPECT_EQ(guard->currState, AiState::Flee);
    const float seenAt = body.Position().z;
    Ticks(5);
    EXPECT_LT(body.Position().z, seenAt);

    // Out of sight again, it follows its route once more.
    player.GetTransform().SetPosition({0, 0, -30});
    Ticks(12);
    EXPECT_EQ(guard->currState, AiState::Follow);

    // Its death is counted and wins the elimination.
    int wins = 0;
    coordinator->onWin.AddListener([&wins] { ++wins; });
    engine->Destroy(guard->GetObject());
    Ticks(1);
    EXPECT_EQ(coordinator->currAlive, 0);
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace ck
