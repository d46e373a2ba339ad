#pragma once

// Forward declarations of the spawners and their companions, for headers of other game folders.

namespace ck {

class TypeRegistry;
class ProgressSpawnInfo;
class SpawnRateInfo;
class SpawnRateInfoJson;
class SpawnSequenceData;
class ProgressiveSpawner;
class SpawnSetController;
class SpawnPointController;
class SpawnArea;
class SpawnInfoObject;
class SpawnDataHandler;
class PresetSpawnData;
class PresetSpawner;
class StartSpawnData;
class StartSpawner;
class RandomizeObjectEnable;
class RandomizeSetEnable;
class PathData;
class PathTile;
class DivergentTile;

/// Registers the spawning folder's components and records with the data layer.
void RegisterSpawningTypes(TypeRegistry& registry);

}  // namespace ck
