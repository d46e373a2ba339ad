#pragma once

#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>
#include <vector>

namespace ck {

class SpawnRateInfo;

/// One weighted entry of a spawn list: what is made, under which id, from which spawner level on
/// and how likely it is. Shared by the progressive spawner and the spawn sets; the identity matcher
/// raises the weight of the entries it wants.
class ProgressSpawnInfo {
public:
    // Designer fields: documented in Describe (SpawnInfo.cpp).
    std::string id;
    int level = 0;
    float weight = 0;
    TemplateRef objectTemplate;

    const std::string& ID() const { return id; }
    int Level() const { return level; }
    float Weight() const { return weight; }
    const TemplateRef& ObjectTemplate() const { return objectTemplate; }

    /// The weight becomes `newWeight`.
    void AdjustWeight(float newWeight) { weight = newWeight; }
    /// Adds `delta` to the weight.
    void IncrementWeight(float delta) { weight += delta; }
    /// The level becomes `newBatch`.
    void AdjustBatch(int newBatch) { level = newBatch; }
    /// Takes the weight and the level of `rateInfo` (not its id).
    void AdjustRates(const SpawnRateInfo& rateInfo);

    static void Describe(TypeBuilder<ProgressSpawnInfo>& type);
};

/// The rates of one spawn entry, in the form rate tables are exchanged in.
class SpawnRateInfo {
public:
    // Designer fields: documented in Describe (SpawnInfo.cpp).
    std::string id;
    int level = 0;
    float weight = 0;

    SpawnRateInfo() = default;
    /// The id, level and weight of `info`.
    explicit SpawnRateInfo(const ProgressSpawnInfo& info);

    static void Describe(TypeBuilder<SpawnRateInfo>& type);
};

/// A whole rate table, for JSON exchange.
class SpawnRateInfoJson {
public:
    // Designer fields: documented in Describe (SpawnInfo.cpp).
    std::vector<SpawnRateInfo> spawnRates;

    static void Describe(TypeBuilder<SpawnRateInfoJson>& type);
};

/// One designer-written run of spawn ids, played in order by a sequential progressive spawner.
class SpawnSequenceData {
public:
    // Designer fields: documented in Describe (SpawnInfo.cpp).
    int level = 0;
    std::vector<std::string> ids;

    static void Describe(TypeBuilder<SpawnSequenceData>& type);
};

}  // namespace ck
