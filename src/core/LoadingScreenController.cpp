#include "core/LoadingScreenController.h"

#include "core/SceneController.h"
#include "engine/Text.h"
#include "platform/Text.h"

namespace ck {

void LoadingScreenController::OnEnable() {
    SceneController::OnProgress.Subscribe(this, &LoadingScreenController::UpdateText);
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->StartLoadingScreen();
    }
}

void LoadingScreenController::OnDisable() {
    if (!SceneController::IsShuttingDown()) {
        SceneController::OnProgress.Unsubscribe(this, &LoadingScreenController::UpdateText);
    }
}

void LoadingScreenController::UpdateText(float progress) {
    if (Text* label = loadingProg.Get()) {
        label->SetText("Loading: " + FormatNumber(progress * 100) + "%");
    }
}

}  // namespace ck
