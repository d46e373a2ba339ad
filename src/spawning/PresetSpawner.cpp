/*
 * Fills the scene's spawn points from a list of counted entries in two passes, then destroys its
 * own object. The first pass serves the points that name an entry and takes each placed object off
 * that entry's count; the second spreads the counts that are left over the remaining points in
 * shuffled order. Both passes work on the counts in spawnList, so any adjustment has to come
 * before Initialize.
 */
#include "casualkit/spawning/PresetSpawner.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"
#include "casualkit/spawning/SpawnPointController.h"

#include <algorithm>

namespace ck {

void PresetSpawnData::IncrementSpawnCount(int delta) {
    spawnCount = std::max(0, spawnCount + delta);
}

// Placing here leaves no room for a later AdjustSpawnCount; a spawner to be adjusted first needs
// initOnAwake false and its own call of Initialize.
void PresetSpawner::OnCreate() {
    if (initOnAwake) {
        Initialize();
    }
}

// An unknown id changes nothing and is not logged.
void PresetSpawner::AdjustSpawnCount(const std::string& id, int newSpawnCount) {
    for (PresetSpawnData& entry : spawnList) {
        if (entry.spawnId == id) {
            entry.ChangeSpawnCount(newSpawnCount);
            return;
        }
    }
}

void PresetSpawner::Initialize() {
    const std::string& path = GetObject().Path();
    if (spawnList.empty()) {
        Log::Error("PresetSpawner {0}: spawnList is empty; nothing is placed", path);
    }
    std::vector<SpawnPointController*> freePoints;
    for (SpawnPointController* point : GetEngine().FindAllOfType<SpawnPointController>()) {
        auto named = std::find_if(spawnList.begin(), spawnList.end(), [point](const PresetSpawnData& entry) {
            return entry.spawnId == point->OverrideSpawnId();
        });
        // An override that matches no entry does not reserve the point; it is filled like a free
        // one.
        if (!point->HasOverride() || named == spawnList.end()) {
            freePoints.push_back(point);
            continue;
        }
        if (!named->spawnTemplate) {
            Log::Error("PresetSpawner {0}: entry {1} has no spawnTemplate", path, named->spawnId);
            continue;
        }
        if (Instantiate(named->spawnTemplate, &point->GetTransform()) != nullptr) {
            ++spawnedItemsCount;
            // A count of 5 with two named points leaves 3 for the free points. Named points are
            // served even at count 0, where the clamp keeps the count at 0.
            named->IncrementSpawnCount(-1);
        }
    }
    GameUtilities::RandomizeList(freePoints);
    std::size_t next = 0;
    for (const PresetSpawnData& entry : spawnList) {
        if (entry.spawnCount > 0 && !entry.spawnTemplate) {
            Log::Error("PresetSpawner {0}: entry {1} has no spawnTemplate", path, entry.spawnId);
            continue;
        }
        for (int k = 0; k < entry.spawnCount; ++k) {
            if (next >= freePoints.size()) {
                // Logged once for each object that finds no point: 4 objects with 1 point left
                // give three warnings.
                Log::Warning("Preset Spawner: Not enough spawn points");
                continue;
            }
            // The index moves on even when Instantiate returns null, so no free point is tried
            // twice.
            if (Instantiate(entry.spawnTemplate, &freePoints[next++]->GetTransform()) != nullptr) {
                ++spawnedItemsCount;
            }
        }
    }
    GetEngine().Destroy(GetObject());
}

void PresetSpawnData::Describe(TypeBuilder<PresetSpawnData>& type) {
    type.Doc("One entry of a preset spawner.");
    type.Field("spawnId", &PresetSpawnData::spawnId).Doc("The id spawn points name to ask for this entry.");
    type.Field("spawnCount", &PresetSpawnData::spawnCount)
        .Doc("Objects of this entry still to place. Default 0.");
    type.Field("spawnTemplate", &PresetSpawnData::spawnTemplate).Doc("What is placed.");
}

void PresetSpawner::Describe(TypeBuilder<PresetSpawner>& type) {
    type.Doc("Places fixed counts of objects on the scene's spawn points once, then removes itself.");
    type.Field("initOnAwake", &PresetSpawner::initOnAwake)
        .Doc("Place the objects as soon as the spawner is made. Default true.");
    type.Field("spawnList", &PresetSpawner::spawnList)
        .Doc("The entries and their counts, placed in list order.");
    type.Field("spawnedItemsCount", &PresetSpawner::spawnedItemsCount).Doc("Objects placed so far.");
    type.Operation("Initialize", &PresetSpawner::Initialize);
}

}  // namespace ck
