/*
 * Spawns pick-ups in timed waves once the level's game start is heard. OnGameStart checks the
 * settings and starts a single SpawnCR routine, which calls SpawnWave after every wait. For each
 * pick-up SpawnWave draws an entry by weight, picks its template and position, and passes the
 * entry to the new object's PickUpItem.
 */
#include "casualkit/economy/PickUpSpawner.h"

#include "casualkit/economy/PickUpItem.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {

void PickUpSpawner::OnEnable() {
    m_gameStart = LevelManager::OnGameStart.Connect(this, &PickUpSpawner::OnGameStart);
}

void PickUpSpawner::OnDisable() {
    m_gameStart.Release();
}

void PickUpSpawner::OnGameStart() {
    // One routine for the spawner's life: a second game start in the same scene adds none.
    if (m_started) {
        return;
    }
    // Without a positive wait the endless loop in SpawnCR would have no pause between waves.
    // m_started is still false here, so a later game start checks again.
    if (spawnTime <= 0) {
        Log::Error("PickUpSpawner on {0}: spawnTime is {1}; it spawns nothing", GetObject().Path(),
                   spawnTime);
        return;
    }
    if (spawnData.empty()) {
        Log::Error("PickUpSpawner on {0}: spawnData is empty; it spawns nothing", GetObject().Path());
        return;
    }
    // Only a warning: spawning goes on, and ChooseByWeight falls back to the first entry.
    if (TotalWeight() <= 0) {
        Log::Error("PickUpSpawner on {0}: every spawnWeight is 0; it spawns {1} only", GetObject().Path(),
                   spawnData.front().pickUpId);
    }
    m_started = true;
    StartRoutine(SpawnCR());
}

Routine PickUpSpawner::SpawnCR() {
    while (true) {
        // The wait comes first, so with a spawnTime of 5 the first wave appears 5 seconds after
        // the game start.
        co_await WaitForSeconds{spawnTime};
        SpawnWave();
    }
}

float PickUpSpawner::TotalWeight() const {
    float total = 0;
    for (const PickUpData& entry : spawnData) {
        // Must clamp exactly as ChooseByWeight does, or the range of r would no longer match the
        // weights it walks through.
        total += std::max(entry.spawnWeight, 0.f);
    }
    return total;
}

const PickUpData* PickUpSpawner::ChooseByWeight(float r) const {
    if (spawnData.empty()) {
        return nullptr;
    }
    // With weights 1, 3, 2 the total is 6. For r = 4.5 the walk subtracts 1 and then 3, and the
    // remaining 0.5 is below 2, so the third entry is chosen. A weight of 0 never matches, as r
    // does not drop below 0.
    for (const PickUpData& entry : spawnData) {
        const float weight = std::max(entry.spawnWeight, 0.f);
        if (r < weight) {
            return &entry;
        }
        r -= weight;
    }
    // r at the very top of the range, or no weight at all.
    return &spawnData.front();
}

void PickUpSpawner::SpawnWave() {
    const Vec3 centre = GetTransform().Position();
    for (int i = 0; i < spawnCount; ++i) {
        const PickUpData* chosen = ChooseByWeight(Random::Range(0.f, TotalWeight()));
        if (chosen == nullptr) {
            return;
        }
        // The range's y is used for world z, and height stays the spawner's: a range of (4, 2)
        // gives x from -4 to 4 and z from -2 to 2.
        const Vec3 offset(Random::Range(-randomSpawnPositionRange.x, randomSpawnPositionRange.x), 0,
                          Random::Range(-randomSpawnPositionRange.y, randomSpawnPositionRange.y));
        const TemplateRef& original = chosen->overrideTemplate ? chosen->overrideTemplate : pickUpTemplate;
        if (!original) {
            Log::Error("PickUpSpawner on {0}: no template for {1}", GetObject().Path(), chosen->pickUpId);
            return;
        }
        SceneObject* made = Instantiate(original, centre + offset, math::kIdentity);
        PickUpItem* item = made != nullptr ? made->GetComponent<PickUpItem>() : nullptr;
        if (item == nullptr) {
            return;
        }
        // The item stores its own copy, so a later SwapModel on it leaves spawnData unchanged.
        item->Initialize(*chosen);
    }
}

void PickUpSpawner::Describe(TypeBuilder<PickUpSpawner>& type) {
    type.Doc("Spawns waves of pick-ups around its object from the level's game start on.");
    type.Field("pickUpTemplate", &PickUpSpawner::pickUpTemplate)
        .Doc("The pick-up spawned when an entry has no overrideTemplate; carries a PickUpItem.");
    type.Field("randomSpawnPositionRange", &PickUpSpawner::randomSpawnPositionRange)
        .Unit("m")
        .Doc("Half-widths of the random offset: world x (first) and z (second).");
    type.Field("spawnTime", &PickUpSpawner::spawnTime).Unit("s").Doc("Seconds between waves; above 0.");
    type.Field("spawnCount", &PickUpSpawner::spawnCount).Doc("Pick-ups per wave.");
    type.Field("spawnData", &PickUpSpawner::spawnData)
        .Doc("What can be spawned, with its weight; not empty.");
    type.Operation("SpawnWave", &PickUpSpawner::SpawnWave, "Spawns one wave now.");
}

}  // namespace ck
