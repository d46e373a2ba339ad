/*
 * Tests pick-ups in a running scene and the spawner's choice by weight on its own. The contact
 * tests share one trigger item at the origin, drop a tagged ball on it and then read the
 * listener's count and the inventory's active item. The choice tests call ChooseByWeight on a
 * spawner outside any scene, first with fixed draws and then with seeded random ones. The last
 * test takes a spawner with an empty list through a level start.
 */
#include "casualkit/economy/InventoryController.h"
#include "casualkit/economy/PickUpItem.h"
#include "casualkit/economy/PickUpSpawner.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ck {
namespace {

PickUpData Entry(const std::string& id, float weight) {
    PickUpData data;
    data.pickUpId = id;
    data.spawnWeight = weight;
    return data;
}

class PickUps : public test::ManagerTest {
protected:
    PickUps() {
        levels->levelList = MakeLevels(1);
        Boot();
    }
};

// A pick-up of "magnet" in a trigger volume at the origin, beside the scene's inventory controller.
class PickUpContact : public PickUps {
protected:
    PickUpContact() {
        inventory = &engine->CreateObject("Inventory").AddComponent<InventoryController>();
        // Created dormant so that the collider, the item's data and the listener are all in place
        // before Wake.
        SceneObject& object = engine->CreateObject("PickUp", nullptr, /*dormant=*/true);
        object.AddComponent<BoxCollider>().isTrigger = true;
        item = &object.AddComponent<PickUpItem>();
        item->pickUpData.pickUpId = "magnet";
        item->pickUpData.useAsMainActive = true;
        item->onPickUp.AddListener([this] { ++collected; });
        engine->Wake(object);
        engine->RunFrames(1);
    }
    // The ball starts 2 units above the trigger and falls by its rigid body; 0.9 s must be long
    // enough for it to arrive. It is tagged first, since the tag decides what the contact does.
    void DropBall(const std::string& tag) {
        SceneObject& ball = engine->CreateObject("Ball");
        ball.SetTag(tag);
        ball.GetTransform().SetPosition({0, 2, 0});
        ball.AddComponent<SphereCollider>().radius = 0.25f;
        ball.AddComponent<RigidBody>();
        engine->RunSeconds(0.9);
    }

    InventoryController* inventory = nullptr;
    PickUpItem* item = nullptr;
    int collected = 0;
};

TEST_F(PickUpContact, TheTargetCollectsItAndItIsRemoved) {
    // A Ref can still be tested once the object is destroyed, when item must no longer be used.
    Ref<SceneObject> object = &item->GetObject();
    DropBall("Player");
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(inventory->mainActiveItem, "magnet");
    engine->RunSeconds(0.7);  // destroyDelay 0.6 s after the contact
    EXPECT_FALSE(object);
}

TEST_F(PickUpContact, AnotherTagDoesNothing) {
    DropBall("Enemy");
    EXPECT_EQ(collected, 0);
    EXPECT_EQ(inventory->mainActiveItem, "");
    // A contact with the wrong tag must not use the item up.
    EXPECT_TRUE(item->canInteract);
}

TEST_F(PickUpContact, ASwappingPickUpStays) {
    item->pickUpData.swapOnContact = true;
    Ref<SceneObject> object = &item->GetObject();
    DropBall("Player");
    // Together with the drop this is well past the removal delay, so an object that is still there
    // was not due for removal.
    engine->RunSeconds(1.0);
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(object);
}

struct WeightCase {
    std::string name;
    std::vector<float> weights;
    float r;
    std::string chosen;  // empty: none
};

void PrintTo(const WeightCase& param, std::ostream* out) {
    *out << param.name;
}

class PickUpWeights : public ::testing::TestWithParam<WeightCase> {};

TEST_P(PickUpWeights, WalkTheListInOrder) {
    const WeightCase& c = GetParam();
    PickUpSpawner spawner;
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
        spawner.spawnData.push_back(Entry(std::string(1, static_cast<char>('A' + i)), c.weights[i]));
    }
    const PickUpData* chosen = spawner.ChooseByWeight(c.r);
    // A null result is compared as an empty id, which is how the empty list states its
    // expectation.
    EXPECT_EQ(chosen != nullptr ? chosen->pickUpId : std::string(), c.chosen);
}

// With weights 1 and 3, A takes draws from 0 up to 1 and B from 1 up to 4. A draw of exactly 4
// runs past both and falls back to the first entry, as does a list whose weights are all 0.
INSTANTIATE_TEST_SUITE_P(Economy, PickUpWeights,
                         ::testing::Values(WeightCase{"BottomOfA", {1, 3}, 0, "A"},
                                           WeightCase{"TopOfA", {1, 3}, 0.99f, "A"},
                                           WeightCase{"BottomOfB", {1, 3}, 1, "B"},
                                           WeightCase{"TheTotalTakesTheFirst", {1, 3}, 4, "A"},
                                           WeightCase{"NoWeightTakesTheFirst", {0, 0}, 0, "A"},
                                           WeightCase{"EmptyListNone", {}, 0, ""}),
                         test::CaseName{});

TEST(PickUpWeightsDrawn, OneAndThreeGiveThreeTimesAsManyB) {
    // The fixed seed repeats the same draws, so the tolerance below cannot fail by chance from run
    // to run.
    Random::Seed(7);
    PickUpSpawner spawner;
    spawner.spawnData = {Entry("A", 1), Entry("B", 3)};
    int a = 0;
    int b = 0;
    for (int i = 0; i < 4000; ++i) {
        (spawner.ChooseByWeight(Random::Range(0.f, 4.f))->pickUpId == "A" ? a : b) += 1;
    }
    // About 1000 A and 3000 B are expected; the tolerance lets A lie between roughly 930 and 1081
    // of the 4000.
    EXPECT_NEAR(static_cast<double>(b) / a, 3.0, 0.3);
}

TEST_F(PickUps, AnEmptyListIsAnErrorAndSpawnsNothing) {
    SceneObject& object = engine->CreateObject("Spawner");
    PickUpSpawner& spawner = object.AddComponent<PickUpSpawner>();
    spawner.spawnTime = 1;
    spawner.spawnCount = 3;
    engine->RunFrames(1);
    // Capturing starts before the level does, so an error from the start or from the direct
    // SpawnWave call is seen.
    LogCapture log;
    levels->GameDoStart();
    engine->RunSeconds(2.5);
    spawner.SpawnWave();
    EXPECT_TRUE(log.Has(LogLevel::Error, "PickUpSpawner on Spawner: spawnData is empty; it spawns nothing"));
    EXPECT_EQ(engine->FindFirstOfType<PickUpItem>(true), nullptr);
}

}  // namespace
}  // namespace ck
