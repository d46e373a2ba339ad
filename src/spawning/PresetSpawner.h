#pragma once

#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

/// One entry of a preset spawner: a template and how many of it are still to be placed.
class PresetSpawnData {
public:
    // Designer fields: documented in Describe (PresetSpawner.cpp).
    std::string spawnId;
    int spawnCount = 0;
    TemplateRef spawnTemplate;

    const std::string& SpawnId() const { return spawnId; }
    int SpawnCount() const { return spawnCount; }
    const TemplateRef& SpawnTemplate() const { return spawnTemplate; }

    /// The count becomes `newSpawnCount`.
    void ChangeSpawnCount(int newSpawnCount) { spawnCount = newSpawnCount; }
    /// Adds `delta` to the count, never below 0.
    void IncrementSpawnCount(int delta);

    static void Describe(TypeBuilder<PresetSpawnData>& type);
};

/// Places fixed counts of objects on the scene's spawn points, once: points that name an entry get
/// that entry first, the others are filled in random order, one object a point. Then it destroys its
/// own object.
class PresetSpawner : public Component {
public:
    // Designer fields: documented in Describe (PresetSpawner.cpp).
    bool initOnAwake = true;
    std::vector<PresetSpawnData> spawnList;
    int spawnedItemsCount = 0;

    /// Places the objects and destroys the spawner's object.
    void Initialize();
    /// The first entry with id `id` gets the count `newSpawnCount`.
    void AdjustSpawnCount(const std::string& id, int newSpawnCount);

    static void Describe(TypeBuilder<PresetSpawner>& type);

protected:
    void OnCreate() override;
};

}  // namespace ck
