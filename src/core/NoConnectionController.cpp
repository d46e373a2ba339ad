#include "core/NoConnectionController.h"

#include "core/GameManager.h"
#include "engine/SceneObject.h"
#include "engine/TypeBuilder.h"

namespace ck {

void NoConnectionController::OnStart() {
    const GameManager* game = GameManager::Instance();
    const AppState state = game != nullptr ? game->CurrAppState() : AppState::Valid;
    if (SceneObject* panel = noConnectDisplay.Get()) {
        panel->SetActive(state == AppState::NoNet);
    }
    if (SceneObject* panel = forceUpdateDisplay.Get()) {
        panel->SetActive(state == AppState::Outdated);
    }
}

void NoConnectionController::Describe(TypeBuilder<NoConnectionController>& type) {
    type.Doc("The no-connection popup: shows the no-network or the update panel.");
    type.Field("noConnectDisplay", &NoConnectionController::noConnectDisplay);
    type.Field("forceUpdateDisplay", &NoConnectionController::forceUpdateDisplay);
}

}  // namespace ck
