/*
 * Holds the data records of spawning: entries, their rates, rate tables and id sequences, each
 * with its field registration. Rates travel both ways: the SpawnRateInfo constructor takes them
 * out of an entry and AdjustRates writes them back.
 */
#include "casualkit/spawning/SpawnInfo.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

// The ids are not compared, so the caller must pair each row with its entry. An entry with weight
// 2 and level 0 given a row with weight 5 and level 3 ends at 5 and 3, with its template
// untouched.
void ProgressSpawnInfo::AdjustRates(const SpawnRateInfo& rateInfo) {
    weight = rateInfo.weight;
    level = rateInfo.level;
}

// Copies the values, so later changes to the entry do not show in the row. The template is not
// carried over.
SpawnRateInfo::SpawnRateInfo(const ProgressSpawnInfo& info)
    : id(info.id), level(info.level), weight(info.weight) {}

void ProgressSpawnInfo::Describe(TypeBuilder<ProgressSpawnInfo>& type) {
    type.Doc("One weighted entry of a spawn list.");
    type.Field("id", &ProgressSpawnInfo::id)
        .Doc("The key by which sequences and spawn points name this entry.");
    type.Field("level", &ProgressSpawnInfo::level)
        .Doc("The lowest spawner level at which the entry takes part in the weighted choice. Default 0.");
    type.Field("weight", &ProgressSpawnInfo::weight)
        .Doc("Relative chance in the weighted choice (0 or more). Default 0.");
    type.Field("objectTemplate", &ProgressSpawnInfo::objectTemplate).Doc("What is made.");
}

void SpawnRateInfo::Describe(TypeBuilder<SpawnRateInfo>& type) {
    type.Doc("The rates of one spawn entry.");
    type.Field("id", &SpawnRateInfo::id).Doc("The entry's id.");
    type.Field("level", &SpawnRateInfo::level).Doc("The entry's level.");
    type.Field("weight", &SpawnRateInfo::weight).Doc("The entry's weight.");
}

void SpawnRateInfoJson::Describe(TypeBuilder<SpawnRateInfoJson>& type) {
    type.Doc("A whole table of spawn rates.");
    type.Field("spawnRates", &SpawnRateInfoJson::spawnRates).Doc("One row per entry.");
}

void SpawnSequenceData::Describe(TypeBuilder<SpawnSequenceData>& type) {
    type.Doc("A run of spawn ids, played in order.");
    type.Field("level", &SpawnSequenceData::level)
        .Doc("A label for the designer; spawners pick sequences by their place in the list.");
    type.Field("ids", &SpawnSequenceData::ids).Doc("The ids of the entries to make, in order.");
}

}  // namespace ck
