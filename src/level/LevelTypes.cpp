#include "engine/TypeBuilder.h"
#include "level/Fwd.h"
#include "level/LevelDisplayTypes.h"
#include "level/LevelDebug.h"
#include "level/LevelManager.h"
#include "level/LevelManagerListener.h"
#include "level/SceneLevelController.h"
#include "level/SceneLevelTrigger.h"
#include "level/ScoreManager.h"
#include "level/ScoreManagerListener.h"
#include "level/ScoreOnVelocity.h"

namespace ck {

void RegisterLevelTypes(TypeRegistry& registry) {
    registry.Add<LevelManager>();
    registry.Add<LevelDebug>();
    registry.Add<LevelManagerListener>();
    registry.Add<SceneLevelController>();
    registry.Add<SceneLevelTrigger>();
    registry.Add<ScoreManager>();
    registry.Add<ScoreManagerListener>();
    registry.Add<ScoreOnVelocity>();
    RegisterLevelDisplayTypes(registry);
}

}  // namespace ck
