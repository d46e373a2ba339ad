#include "level/LevelDisplayTypes.h"

#include "engine/TypeBuilder.h"
#include "level/ClockController.h"
#include "level/ContinueDisplay.h"
#include "level/ScoreDisplay.h"
#include "level/ScoreRatingDisplay.h"
#include "level/ScoreRatingProgressDisplay.h"
#include "level/WinSceneController.h"

namespace ck {

void RegisterLevelDisplayTypes(TypeRegistry& registry) {
    registry.Add<ClockController>();
    registry.Add<ContinueDisplay>();
    registry.Add<WinSceneController>();
    registry.Add<ScoreDisplay>();
    registry.Add<ScoreRatingDisplay>();
    registry.Add<ScoreRatingProgressDisplay>();
}

}  // namespace ck
