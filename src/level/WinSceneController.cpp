#include "casualkit/level/WinSceneController.h"

#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Text.h"

namespace ck {

void WinSceneController::OnStart() {
    scoreManager = ScoreManager::Instance();
    StartRoutine(ShowNextLevelCR());
    ScoreManager* score = scoreManager.Get();
    if (score == nullptr) {
        return;
    }
    if (Text* text = multText.Get()) {
        text->SetText("Multiplier: " + FormatNumber(score->ScoreMult()));
    }
    if (Text* text = finalScoreText.Get()) {
        score->MultiplyScore(true, 1);
        text->SetText("<sprite=0> " + FormatNumber(score->Score()));
    }
    score->ResetScore();
}

Routine WinSceneController::ShowNextLevelCR() {
    co_await WaitForSeconds{delay};
    if (SceneObject* button = nextLevelBtn.Get()) {
        button->SetActive(true);
    }
}

void WinSceneController::Describe(TypeBuilder<WinSceneController>& type) {
    type.Doc("The win popup: multiplier, final score and a next-level button shown after a delay.");
    type.Field("nextLevelBtn", &WinSceneController::nextLevelBtn);
    type.Field("delay", &WinSceneController::delay).Unit("s").Min(0);
    type.Field("multText", &WinSceneController::multText);
    type.Field("finalScoreText", &WinSceneController::finalScoreText);
    type.Field("scoreManager", &WinSceneController::scoreManager);
}

}  // namespace ck
