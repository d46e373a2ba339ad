/*
 * Puts the lifecycle types into the registry that the caller passes in.
 */
#include "casualkit/core/LifecycleTypes.h"

#include "casualkit/core/AppSettings.h"
#include "casualkit/core/Fwd.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/LoadingScreenController.h"
#include "casualkit/core/LoadingSpinner.h"
#include "casualkit/core/MainMenuController.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterLifecycleTypes(TypeRegistry& registry) {
    registry.Add<AppSettings>();
    // AppSettings is entered twice: above as a type, and here as the settings section "app". The
    // components below need only the first form.
    registry.SettingsSection<AppSettings>("app");
    registry.Add<GameManager>();
    registry.Add<SceneController>();
    registry.Add<LoadingScreenController>();
    registry.Add<LoadingSpinner>();
    registry.Add<MainMenuController>();
}

}  // namespace ck
