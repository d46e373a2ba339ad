/*
 * Adds the level display components to the registry it is handed, one call per type, and keeps no
 * state of its own.
 */
#include "casualkit/level/LevelDisplayTypes.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/ClockController.h"
#include "casualkit/level/ContinueDisplay.h"
#include "casualkit/level/CurrentLevelDisplay.h"
#include "casualkit/level/LevelItemController.h"
#include "casualkit/level/LevelSelectController.h"
#include "casualkit/level/RacerProgress.h"
#include "casualkit/level/ScoreDisplay.h"
#include "casualkit/level/ScoreRatingDisplay.h"
#include "casualkit/level/ScoreRatingProgressDisplay.h"
#include "casualkit/level/WinSceneController.h"

namespace ck {

void RegisterLevelDisplayTypes(TypeRegistry& registry) {
    // Each type named here needs its own include above, because the registry is given the class
    // itself and not a name. A new display component therefore takes two edits, its header and its
    // line.
    registry.Add<ClockController>();
    registry.Add<ContinueDisplay>();
    registry.Add<WinSceneController>();
    registry.Add<ScoreDisplay>();
    registry.Add<ScoreRatingDisplay>();
    registry.Add<ScoreRatingProgressDisplay>();
    registry.Add<LevelSelectController>();
    registry.Add<LevelItemController>();
    registry.Add<CurrentLevelDisplay>();
    registry.Add<RacerProgress>();
}

}  // namespace ck
