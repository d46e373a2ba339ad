/*
 * Puts the level module's component and data types into the type registry passed in. One function
 * does it all: it adds its own list of types in a fixed order, then hands the same registry to two
 * helper functions, which register further groups.
 */
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/ComboDisplay.h"
#include "casualkit/level/FrenzyHandler.h"
#include "casualkit/level/Fwd.h"
#include "casualkit/level/GameSceneController.h"
#include "casualkit/level/IdTypes.h"
#include "casualkit/level/InstructionsController.h"
#include "casualkit/level/LevelDebug.h"
#include "casualkit/level/LevelDisplayTypes.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/LevelManagerListener.h"
#include "casualkit/level/LoseOnFall.h"
#include "casualkit/level/RespawnSave.h"
#include "casualkit/level/SceneLevelController.h"
#include "casualkit/level/SceneLevelTrigger.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/level/ScoreManagerListener.h"
#include "casualkit/level/ScoreOnVelocity.h"
#include "casualkit/level/StartPositionSave.h"
#include "casualkit/level/StreakDisplay.h"
#include "casualkit/level/StreakHandler.h"

namespace ck {

// Add takes each type as a template argument and no instance, so nothing is created here. A new
// type needs both its header above and a line in this list or in one of the helpers.
void RegisterLevelTypes(TypeRegistry& registry) {
    registry.Add<LevelManager>();
    registry.Add<LevelDebug>();
    registry.Add<GameSceneController>();
    registry.Add<LevelManagerListener>();
    registry.Add<SceneLevelController>();
    registry.Add<SceneLevelTrigger>();
    registry.Add<ScoreManager>();
    registry.Add<ScoreManagerListener>();
    registry.Add<ScoreOnVelocity>();
    registry.Add<LoseOnFall>();
    registry.Add<InstructionsController>();
    registry.Add<RespawnSave>();
    registry.Add<StartPositionSave>();
    registry.Add<StreakEvent>();
    registry.Add<StreakHandler>();
    registry.Add<StreakDisplay>();
    registry.Add<ComboDisplay>();
    registry.Add<FrenzyData>();
    registry.Add<FrenzyHandler>();
    // RacerProgress and ScoreDisplay, for instance, are not in the list above.
    RegisterLevelDisplayTypes(registry);
    RegisterIdTypes(registry);
}

}  // namespace ck
