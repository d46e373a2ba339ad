/*
 * Hands the spawning types to the data layer's registry through one function, with one Add call
 * for each type. It keeps no state of its own; the caller supplies the registry and owns it.
 */
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/spawning/Fwd.h"
#include "casualkit/spawning/PathTile.h"
#include "casualkit/spawning/PresetSpawner.h"
#include "casualkit/spawning/ProgressiveSpawner.h"
#include "casualkit/spawning/RandomizeObjectEnable.h"
#include "casualkit/spawning/RandomizeSetEnable.h"
#include "casualkit/spawning/SpawnArea.h"
#include "casualkit/spawning/SpawnDataHandler.h"
#include "casualkit/spawning/SpawnInfo.h"
#include "casualkit/spawning/SpawnInfoObject.h"
#include "casualkit/spawning/SpawnPointController.h"
#include "casualkit/spawning/SpawnSetController.h"
#include "casualkit/spawning/StartSpawner.h"

namespace ck {

// Entry types come before the components whose lists hold them, such as ProgressSpawnInfo before
// SpawnSetController and StartSpawnData before StartSpawner. Each type is named as a template
// argument, so a new one needs its header included above as well as a line here.
void RegisterSpawningTypes(TypeRegistry& registry) {
    registry.Add<ProgressSpawnInfo>();
    registry.Add<SpawnRateInfo>();
    registry.Add<SpawnRateInfoJson>();
    registry.Add<SpawnSequenceData>();
    registry.Add<ProgressiveSpawner>();
    registry.Add<SpawnSetController>();
    registry.Add<SpawnPointController>();
    registry.Add<SpawnArea>();
    registry.Add<SpawnInfoObject>();
    registry.Add<SpawnDataHandler>();
    registry.Add<PresetSpawnData>();
    registry.Add<PresetSpawner>();
    registry.Add<StartSpawnData>();
    registry.Add<StartSpawner>();
    registry.Add<RandomizeObjectEnable>();
    registry.Add<RandomizeSetEnable>();
    registry.Add<PathData>();
    registry.Add<PathTile>();
    registry.Add<DivergentTile>();
}

}  // namespace ck
