#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

class Transform;

/// One weighted entry of a start spawner.
class StartSpawnData {
public:
    // Designer fields: documented in Describe (StartSpawner.cpp).
    std::string id;
    TemplateRef spawnTemplate;
    float spawnWeight = 0;

    const std::string& ID() const { return id; }
    const TemplateRef& SpawnTemplate() const { return spawnTemplate; }
    float SpawnWeight() const { return spawnWeight; }

    static void Describe(TypeBuilder<StartSpawnData>& type);
};

/// Makes one object, chosen by weight, when first started.
class StartSpawner : public Component {
public:
    // Designer fields: documented in Describe (StartSpawner.cpp).
    Ref<Transform> spawnArea;
    std::vector<StartSpawnData> spawnList;

    static void Describe(TypeBuilder<StartSpawner>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
