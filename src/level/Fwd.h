#pragma once

// Forward declarations of the level flow and scoring, for headers of other game folders.

namespace ck {

class TypeRegistry;
class LevelManager;
class LevelDebug;
class LevelManagerListener;
class SceneLevelController;
class SceneLevelTrigger;
class ScoreManager;
class ScoreManagerListener;
class ScoreOnVelocity;
class LoseOnFall;
class InstructionsController;
class RespawnSave;
class StartPositionSave;
class StreakHandler;
class StreakDisplay;
class ComboDisplay;
class FrenzyHandler;

/// Registers the level folder's components with the data layer.
void RegisterLevelTypes(TypeRegistry& registry);

}  // namespace ck
