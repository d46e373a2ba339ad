#include "core/NoConnectionController.h"

#include "core/GameManager.h"
#include "core/GameManagerQueries.h"
#include "engine/SceneObject.h"
#include "engine/TypeBuilder.h"

namespace ck {

namespace {
// The network state's numbers (valid 0, no network 1, outdated 2).
constexpr std::int32_t kNoNet = 1;
constexpr std::int32_t kOutdated = 2;
}  // namespace

void NoConnectionController::OnStart() {
    const GameManager* game = GameManager::Instance();
    const std::int32_t state = game != nullptr ? menus::AppStateOf(*game) : 0;
    if (SceneObject* panel = noConnectDisplay.Get()) {
        panel->SetActive(state == kNoNet);
    }
    if (SceneObject* panel = forceUpdateDisplay.Get()) {
        panel->SetActive(state == kOutdated);
    }
}

void NoConnectionController::Describe(TypeBuilder<NoConnectionController>& type) {
    type.Doc("The no-connection popup: shows the no-network or the update panel.");
    type.Field("noConnectDisplay", &NoConnectionController::noConnectDisplay);
    type.Field("forceUpdateDisplay", &NoConnectionController::forceUpdateDisplay);
}

}  // namespace ck
