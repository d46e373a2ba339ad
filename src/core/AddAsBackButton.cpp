#include "casualkit/core/AddAsBackButton.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/platform/Log.h"

namespace ck {

void AddAsBackButton::OnEnable() {
    Button* button = GetComponent<Button>();
    backBtn = button;
    if (button == nullptr) {
        Log::Error("No back button at {0}", Name());
        return;
    }
    if (GameManager* game = GameManager::Instance()) {
        game->AddBackButton(*button);
    }
}

void AddAsBackButton::OnDisable() {
    // Only this marker's own entry: a marker without a button registered nothing, and the top of the
    // stack may belong to another popup.
    Button* button = backBtn.Get();
    if (button == nullptr || GameManager::IsShuttingDown()) {
        return;
    }
    if (GameManager* game = GameManager::Instance()) {
        game->RemoveBackButton(*button);
    }
}

void AddAsBackButton::Describe(TypeBuilder<AddAsBackButton>& type) {
    type.Doc("Registers the button on its object for the device back key while it is enabled.");
    type.Field("backBtn", &AddAsBackButton::backBtn)
        .Doc("The button on the same object, taken when enabled.");
}

}  // namespace ck
