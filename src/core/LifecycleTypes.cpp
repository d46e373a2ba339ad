#include "core/LifecycleTypes.h"

#include "behaviours/Fwd.h"
#include "core/AppSettings.h"
#include "core/Fwd.h"
#include "core/GameManager.h"
#include "core/LoadingScreenController.h"
#include "core/LoadingSpinner.h"
#include "core/MainMenuController.h"
#include "core/SceneController.h"
#include "data/Fwd.h"
#include "economy/Fwd.h"
#include "engine/EngineTypes.h"
#include "engine/TypeBuilder.h"
#include "level/Fwd.h"
#include "level/GameSceneController.h"
#include "visuals/Fwd.h"

namespace ck {

void RegisterLifecycleTypes(TypeRegistry& registry) {
    registry.Add<AppSettings>();
    registry.SettingsSection<AppSettings>("app");
    registry.Add<GameManager>();
    registry.Add<SceneController>();
    registry.Add<LoadingScreenController>();
    registry.Add<LoadingSpinner>();
    registry.Add<MainMenuController>();
    registry.Add<GameSceneController>();
}

void RegisterAllTypes(TypeRegistry& registry) {
    RegisterEngineTypes(registry);
    RegisterDataTypes(registry);
    RegisterCoreTypes(registry);
    RegisterLifecycleTypes(registry);
    RegisterLevelTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterBehaviourTypes(registry);
    RegisterVisualsTypes(registry);
}

}  // namespace ck
