/*
 * Makes at most one object from a weighted list when the component starts. The start method sorts
 * the list, draws ids until one matches the entry being tested, and instantiates that entry's
 * template under the spawn area. The Describe functions publish the fields to designers.
 */
#include "casualkit/spawning/StartSpawner.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {

void StartSpawner::OnStart() {
    if (spawnList.empty()) {
        Log::Error("StartSpawner {0}: spawnList is empty; nothing is made", GetObject().Path());
        return;
    }
    // This reorders the component's own list; entries of equal weight keep their designer order.
    std::stable_sort(
        spawnList.begin(), spawnList.end(),
        [](const StartSpawnData& a, const StartSpawnData& b) { return a.spawnWeight < b.spawnWeight; });
    std::vector<std::string> ids;
    std::vector<float> weights;
    for (const StartSpawnData& entry : spawnList) {
        ids.push_back(entry.id);
        weights.push_back(entry.spawnWeight);
    }
    // Each entry, lightest first, is tested against its own fresh draw.
    const StartSpawnData* chosen = nullptr;
    // With weights 1 and 3 and draws in proportion, the light entry passes 1 time in 4, the heavy
    // one in 3/4 x 3/4 = 9/16, and 3 times in 16 none does. Then chosen stays null and nothing is
    // made.
    for (const StartSpawnData& entry : spawnList) {
        if (GameUtilities::RandomizeData(ids, weights) == entry.id) {
            chosen = &entry;
            break;
        }
    }
    if (chosen == nullptr || !chosen->spawnTemplate) {
        return;
    }
    // The fallback is stored in the field, so spawnArea reads as this object's transform
    // afterwards.
    if (!spawnArea) {
        spawnArea = &GetTransform();
    }
    Instantiate(chosen->spawnTemplate, spawnArea.Get());
}

void StartSpawnData::Describe(TypeBuilder<StartSpawnData>& type) {
    type.Doc("One weighted entry of a start spawner.");
    type.Field("id", &StartSpawnData::id).Doc("The entry's id.");
    type.Field("spawnTemplate", &StartSpawnData::spawnTemplate).Doc("What is made.");
    type.Field("spawnWeight", &StartSpawnData::spawnWeight).Doc("Relative chance of the entry. Default 0.");
}

void StartSpawner::Describe(TypeBuilder<StartSpawner>& type) {
    type.Doc("Makes one object, chosen by weight, when first started.");
    type.Field("spawnArea", &StartSpawner::spawnArea)
        .Doc("The parent of the object made, which keeps its template's local placement; the spawner's own.");
    type.Field("spawnList", &StartSpawner::spawnList).Doc("The weighted entries.");
}

}  // namespace ck
