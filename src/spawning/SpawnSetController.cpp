/*
 * Makes batches of objects under random spawn points, on request or in a timed loop. OnStart()
 * loads the current interval and batch size, and OnStart(true) starts a routine that calls Spawn
 * and waits, over and over. For each object, Spawn draws an entry and then a point, and passes on
 * the shared override speed if there is one. The interval and the speed can be changed while the
 * loop runs and take effect from the next wait and the next object.
 */
#include "casualkit/spawning/SpawnSetController.h"

#include "casualkit/behaviours/IMovementSpeed.h"
#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {

void SpawnSetController::OnStart() {
    currSpawnInterval = startSpawnInterval;
    currSpawnCount = startSpawnCount;
}

// The loop in SpawnCR has no exit of its own; stopping the routines is what ends it.
void SpawnSetController::OnDisable() {
    StopAllRoutines();
}

// Resets the batch size but not the interval, so an interval changed by IncrementSpawnInterval is
// kept. The interval comes from OnStart(), which should have run before this call.
void SpawnSetController::OnStart(bool active) {
    if (!active) {
        return;
    }
    currSpawnCount = startSpawnCount;
    if (currSpawnInterval > 0) {
        StartRoutine(SpawnCR());
    }
}

// The first batch comes at once, before any wait. The interval is read at each wait, so a change
// made during a pause applies to the one after it.
Routine SpawnSetController::SpawnCR() {
    for (;;) {
        Spawn();
        co_await WaitForSeconds{currSpawnInterval};
    }
}

// Shuffles the member list itself and returns the first live point. Every call shuffles again, so
// two objects of one batch can share a point.
Transform* SpawnSetController::RandomSpawnPoint() {
    GameUtilities::RandomizeList(spawnPoints);
    // A point destroyed under the controller is passed over: the next one in the shuffled order serves.
    for (const Ref<Transform>& point : spawnPoints) {
        if (Transform* live = point.Get()) {
            return live;
        }
    }
    return nullptr;
}

void SpawnSetController::Spawn() {
    if (spawnList.empty()) {
        Log::Error("SpawnSetController {0}: spawnList is empty; no batch is made", GetObject().Path());
        return;
    }
    for (int i = 0; i < currSpawnCount; ++i) {
        const ProgressSpawnInfo* entry = GetRandomInfo();
        // A draw without a template uses up its turn, so the batch may come out smaller than
        // currSpawnCount.
        if (entry == nullptr || !entry->objectTemplate) {
            continue;
        }
        // Copied before instantiating: the new object's hooks may draw again, which reorders the list.
        const TemplateRef chosen = entry->objectTemplate;
        Transform* point = RandomSpawnPoint();
        if (point == nullptr) {
            Log::Error("SpawnSetController {0}: no spawn point is left; the batch stops", GetObject().Path());
            return;
        }
        SceneObject* made = Instantiate(chosen, point);
        if (made == nullptr) {
            continue;
        }
        // A zero vector means no override, and the new object then keeps its own speed. Objects
        // without a mover are left alone.
        if (glm::length(globalOverrideSpeed) > 0) {
            if (auto* mover = made->GetComponent<IMovementSpeed>()) {
                mover->AdjustMoveSpeed(globalOverrideSpeed);
            }
        }
    }
}

// Returns a pointer into spawnList that holds only until the list is next sorted or resized. It
// sorts the entries by rising weight, then tests them in turn against random picks.
const ProgressSpawnInfo* SpawnSetController::GetRandomInfo() {
    if (spawnList.empty()) {
        return nullptr;
    }
    // A single entry is returned without a draw, whatever its weight.
    if (spawnList.size() == 1) {
        return &spawnList.front();
    }
    // A stable sort keeps entries of equal weight in their present order. The ids and weights are
    // gathered after it so that all three lists run in parallel.
    std::stable_sort(
        spawnList.begin(), spawnList.end(),
        [](const ProgressSpawnInfo& a, const ProgressSpawnInfo& b) { return a.weight < b.weight; });
    std::vector<std::string> ids;
    std::vector<float> weights;
    ids.reserve(spawnList.size());
    weights.reserve(spawnList.size());
    for (const ProgressSpawnInfo& info : spawnList) {
        ids.push_back(info.id);
        weights.push_back(info.weight);
    }
    // A new pick is made for every entry tested, so one call can make as many picks as there are
    // entries. It is possible that none of them matches.
    for (const ProgressSpawnInfo& info : spawnList) {
        if (GameUtilities::RandomizeData(ids, weights) == info.id) {
            return &info;
        }
    }
    // Reached when no pick matched: an index is drawn without regard to weight. The upper bound is
    // exclusive, so 3 entries give 0, 1 or 2.
    return &spawnList[static_cast<std::size_t>(Random::Range(0, static_cast<int>(spawnList.size())))];
}

void SpawnSetController::IncrementSpawnInterval(float delta) {
    // With the default bounds of 0.5 and 2, an interval of 1 changed by -0.75 gives 0.25 and is
    // raised to 0.5. The minimum must not exceed the maximum, as std::clamp is undefined
    // otherwise.
    currSpawnInterval = std::clamp(currSpawnInterval + delta, minSpawnInterval, maxSpawnInterval);
}

void SpawnSetController::AddSpeedIncrement(const std::string& delta) {
    AddSpeedIncrement(GameUtilities::StringToVector3(delta));
}

// Adds first, then limits each axis separately. With bounds (0, 0, 0) and (1, 1, 1), a speed of
// (0.5, 0, 0) plus (0.8, -0.2, 0) gives (1.3, -0.2, 0) and ends as (1, 0, 0). Objects already made
// keep the speed they were given.
void SpawnSetController::AddSpeedIncrement(const Vec3& delta) {
    globalOverrideSpeed += delta;
    for (int axis = 0; axis < 3; ++axis) {
        float& value = globalOverrideSpeed[axis];
        if (value >= maxOverrideSpeed[axis]) {
            value = maxOverrideSpeed[axis];
        } else if (value <= minOverrideSpeed[axis]) {
            value = minOverrideSpeed[axis];
        }
    }
}

// Only returns a bonus; no entry's weight is changed here.
float SpawnSetController::GetRandomWeightBias() const {
    return Random::Range(minBiasIncrement, maxBiasIncrement);
}

void SpawnSetController::Describe(TypeBuilder<SpawnSetController>& type) {
    type.Doc("Makes objects from weighted entries at random spawn points, a batch at a time.");
    type.Field("spawnPoints", &SpawnSetController::spawnPoints)
        .Doc("Where objects appear: each object goes under one point drawn at random.");
    type.Field("spawnList", &SpawnSetController::spawnList)
        .Doc("The weighted entries. Reordered by weight at every draw.");
    type.Field("startSpawnCount", &SpawnSetController::startSpawnCount).Doc("Objects per batch. Default 1.");
    type.Field("startSpawnInterval", &SpawnSetController::startSpawnInterval)
        .Unit("s")
        .Doc("First pause between two batches, seconds; 0 or less: OnStart(true) starts no loop. Default 1.");
    type.Field("minSpawnInterval", &SpawnSetController::minSpawnInterval)
        .Unit("s")
        .Doc("Shortest pause that IncrementSpawnInterval reaches, seconds. Default 0.5.");
    type.Field("maxSpawnInterval", &SpawnSetController::maxSpawnInterval)
        .Unit("s")
        .Doc("Longest pause that IncrementSpawnInterval reaches, seconds. Default 2.");
    type.Field("minBiasIncrement", &SpawnSetController::minBiasIncrement)
        .Doc("Smallest weight bonus GetRandomWeightBias gives. Default 3.");
    type.Field("maxBiasIncrement", &SpawnSetController::maxBiasIncrement)
        .Doc("Largest weight bonus GetRandomWeightBias gives. Default 6.");
    type.Field("globalOverrideSpeed", &SpawnSetController::globalOverrideSpeed)
        .Unit("m/s")
        .Doc("Speed given to every object made that has a mover; (0, 0, 0) gives none. Default (0, 0, 0).");
    type.Field("minOverrideSpeed", &SpawnSetController::minOverrideSpeed)
        .Unit("m/s")
        .Doc("Lower bound, per axis, of the override speed. Default (0, 0, 0).");
    type.Field("maxOverrideSpeed", &SpawnSetController::maxOverrideSpeed)
        .Unit("m/s")
        .Doc("Upper bound, per axis, of the override speed. Default (1, 1, 1).");
    type.Field("currSpawnInterval", &SpawnSetController::currSpawnInterval)
        .Unit("s")
        .Doc("The pause in force, seconds; startSpawnInterval when first started.");
    type.Field("currSpawnCount", &SpawnSetController::currSpawnCount)
        .Doc("The batch size in force; startSpawnCount when first started.");
    type.Operation("Spawn", &SpawnSetController::Spawn);
    // OnStart and AddSpeedIncrement are overloaded, so the casts are needed to say which version
    // is registered.
    type.Operation("OnStart", static_cast<void (SpawnSetController::*)(bool)>(&SpawnSetController::OnStart));
    type.Operation("IncrementSpawnInterval", &SpawnSetController::IncrementSpawnInterval);
    type.Operation("AddSpeedIncrement", static_cast<void (SpawnSetController::*)(const std::string&)>(
                                            &SpawnSetController::AddSpeedIncrement));
    type.Operation("GetRandomWeightBias", &SpawnSetController::GetRandomWeightBias);
}

}  // namespace ck
