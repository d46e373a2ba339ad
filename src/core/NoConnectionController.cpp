/*
 * Chooses which panel of the popup to show from the app state, read once at start.
 */
#include "casualkit/core/NoConnectionController.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {

void NoConnectionController::OnStart() {
    const GameManager* game = GameManager::Instance();
    // With no game manager the state counts as Valid, which matches neither test below, so both
    // panels are hidden.
    const AppState state = game != nullptr ? game->CurrAppState() : AppState::Valid;
    if (SceneObject* panel = noConnectDisplay.Get()) {
        // Called with false as well as true, so a panel left active in the scene is switched off
        // when its state does not apply.
        panel->SetActive(state == AppState::NoNet);
    }
    if (SceneObject* panel = forceUpdateDisplay.Get()) {
        panel->SetActive(state == AppState::Outdated);
    }
}

void NoConnectionController::Describe(TypeBuilder<NoConnectionController>& type) {
    type.Doc("The no-connection popup: shows the no-network or the update panel.");
    type.Field("noConnectDisplay", &NoConnectionController::noConnectDisplay)
        .Doc("Shown when there is no network. Optional.");
    type.Field("forceUpdateDisplay", &NoConnectionController::forceUpdateDisplay)
        .Doc("Shown when the app must be updated. Optional.");
}

}  // namespace ck
