#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/level/IdCheckerController.h"
#include "casualkit/level/IdCollider.h"
#include "casualkit/platform/Log.h"
#include "casualkit/spawning/ProgressiveSpawner.h"
#include "casualkit/spawning/SpawnSetController.h"
#include "spawning/SpawnFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ck {
namespace {

// An orchard level as a designer writes it: a tree drops apples and rocks once the game starts, a
// basket takes what falls in and a referee wants only apples; a path of three planks is laid out in
// front of the tree at once, and two nests get a plank each when the level loads.
class OrchardLevel : public test::SpawnTest {
protected:
    OrchardLevel() {
        test::WriteFile(
            dir.Path() / "templates/Apple.json",
            R"({ "name": "Apple", "components": [ { "type": "IdHolder", "objectId": "apple" } ] })");
        test::WriteFile(
            dir.Path() / "templates/Rock.json",
            R"({ "name": "Rock", "components": [ { "type": "IdHolder", "objectId": "rock" } ] })");
        test::WriteFile(dir.Path() / "templates/Plank.json", R"({ "name": "Plank" })");
        test::WriteFile(dir.Path() / "scenes/Orchard.scene.json", R"({ "objects": [
            { "name": "Nests", "components": [
                { "type": "PresetSpawner",
                  "spawnList": [ { "spawnId": "egg", "spawnCount": 2, "spawnTemplate": "templates/Plank.json" } ] } ] },
            { "name": "Nest0", "components": [ { "type": "SpawnPointController" } ] },
            { "name": "Nest1", "components": [ { "type": "SpawnPointController" } ] },
            { "name": "Tree", "position": [0, 4, 0] },
            { "name": "Spawns", "components": [
                { "type": "SpawnSetController", "spawnPoints": ["Tree"], "startSpawnCount": 2,
                  "startSpawnInterval": 1,
                  "spawnList": [ { "id": "apple", "weight": 1, "objectTemplate": "templates/Apple.json" },
                                 { "id": "rock", "weight": 1, "objectTemplate": "templates/Rock.json" } ] },
                { "type": "LevelManagerListener",
                  "onGameStart": [ { "target": "Spawns:SpawnSetController", "call": "OnStart", "arg": true } ] } ] },
            { "name": "Referee", "components": [
                { "type": "IdCheckerController", "goodCount": 1, "triggerPerEatCountVal": 2,
                  "idList": [ { "targetId": "apple", "idDisplayName": "Apple", "requiredCount": 3 },
                              { "targetId": "rock", "idDisplayName": "Rock", "requiredCount": 0 } ],
                  "onEatTriggered": [ { "target": "Cheer", "call": "SetActive", "arg": true } ] } ] },
            { "name": "Basket", "components": [
                { "type": "IdCollider", "controller": "Referee:IdCheckerController", "destroyAfterEvent": true,
                  "onIdEnter": [ { "target": "Referee:IdCheckerController", "call": "CheckObject" } ] } ] },
            { "name": "Cheer", "active": false },
            { "name": "Path", "components": [
                { "type": "ProgressiveSpawner", "spawnAll": true, "spawnSource": "Tree", "spawnOffset": [0, 0, 2],
                  "spawnList": [ { "id": "plank", "objectTemplate": "templates/Plank.json" } ],
                  "sequentialSpawnList": [ { "ids": ["plank", "plank", "plank"] } ] } ] } ] })");
        folder = std::make_unique<GameFolder>(*engine, registry, dir.Path());
    }

    test::TempFolder dir;
    std::unique_ptr<GameFolder> folder;
};

TEST_F(OrchardLevel, TheTreeDropsFruitTheBasketCountsApplesAndThePathIsLaid) {
    LogCapture log;
    ASSERT_NE(engine->Scenes().Load("Orchard", LoadSceneMode::Additive), nullptr);
    engine->RunFrames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Entries().empty() ? "" : log.Entries()[0].text);

    // The nests, later in the file than their preset spawner, got one each; the spawner is gone.
    for (const char* nest : {"Nest0", "Nest1"}) {
        EXPECT_EQ(engine->FindObject(nest)->GetTransform().Children().size(), 1u) << nest;
    }
    EXPECT_EQ(engine->FindObject("Nests"), nullptr);

    // The path: three planks from the tree, two metres apart, before the game starts.
    SceneObject* path = engine->FindObject("Path");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetComponent<ProgressiveSpawner>()->spawnCount, 3);
    // The referee made apples heavier in the tree's list.
    auto* spawns = engine->FindObject("Spawns")->GetComponent<SpawnSetController>();
    for (const ProgressSpawnInfo& entry : spawns->SpawnList()) {
        EXPECT_EQ(entry.Weight() > 1, entry.ID() == "apple") << entry.ID();
    }
    EXPECT_TRUE(Made().empty());

    // The game starts: two pieces of fruit under the tree at once, two more every second.
    levels->GameDoStart();
    EXPECT_EQ(Made().size(), 2u);
    engine->RunSeconds(2.1);
    ASSERT_EQ(Made().size(), 6u);

    // Everything falls into the basket, which takes it away. A round is a count of apples that is a
    // multiple of two after a delivery, a rock's included.
    auto* basket = engine->FindObject("Basket")->GetComponent<IdCollider>();
    int apples = 0;
    bool round = false;
    for (SceneObject* fruit : Made()) {
        EXPECT_EQ(fruit->GetTransform().Parent(), &engine->FindObject("Tree")->GetTransform());
        apples += fruit->GetComponent<IdHolder>()->objectId == "apple" ? 1 : 0;
        round = round || apples % 2 == 0;
        ComponentAccess::NotifyTrigger(*basket, ContactPhase::Enter, fruit->AddComponent<SphereCollider>());
    }
    EXPECT_TRUE(Made().empty());
    auto* referee = engine->FindObject("Referee")->GetComponent<IdCheckerController>();
    EXPECT_EQ(referee->currTriggerCount, apples);
    EXPECT_EQ(referee->goodList[0].NeedCount(), 3 - apples);
    EXPECT_EQ(engine->FindObject("Cheer") != nullptr, round);
}

}  // namespace
}  // namespace ck
