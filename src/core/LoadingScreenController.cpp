/*
 * Ties the progress label to the scene controller's progress signal for as long as the component
 * is enabled, and starts the loading run on enable.
 */
#include "casualkit/core/LoadingScreenController.h"

#include "casualkit/core/SceneController.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Text.h"

namespace ck {

void LoadingScreenController::OnEnable() {
    // Connected before StartLoadingScreen, so progress raised during that call already reaches the
    // label.
    m_progress = SceneController::OnProgress.Connect(this, &LoadingScreenController::UpdateText);
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->StartLoadingScreen();
    }
}

void LoadingScreenController::OnDisable() {
    m_progress.Release();
}

void LoadingScreenController::UpdateText(float progress) {
    if (Text* label = loadingProg.Get()) {
        // The signal carries a fraction: 0.5 becomes 50 percent.
        label->SetText("Loading: " + FormatNumber(progress * 100) + "%");
    }
}

void LoadingScreenController::Describe(TypeBuilder<LoadingScreenController>& type) {
    type.Doc("Shows the boot loader's progress and starts the boot loader.");
    type.Field("loadingProg", &LoadingScreenController::loadingProg).Doc("The progress label. Optional.");
}

}  // namespace ck
