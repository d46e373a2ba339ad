/*
 * Fills the win popup once, on start, and uses up the score while doing so. The order matters: the
 * multiplier is shown, the score is multiplied and shown, and then the score is reset. The
 * next-level button runs on its own timer, independent of the score.
 */
#include "casualkit/level/WinSceneController.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Text.h"

namespace ck {

void WinSceneController::OnStart() {
    scoreManager = ScoreManager::Instance();
    // Started ahead of the null check below, so the button still appears when there is no score
    // manager.
    StartRoutine(ShowNextLevelCR());
    ScoreManager* score = scoreManager.Get();
    if (score == nullptr) {
        return;
    }
    if (Text* text = multText.Get()) {
        text->SetText("Multiplier: " + FormatNumber(score->ScoreMult()));
    }
    if (Text* text = finalScoreText.Get()) {
        // Must come before Score() is read, so that the label shows the multiplied total.
        score->MultiplyScore(true, 1);
        text->SetText("<sprite=0> " + FormatNumber(score->Score()));
    }
    // Comes last because the label above needs the score; it runs even when neither label is set.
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
    type.Field("nextLevelBtn", &WinSceneController::nextLevelBtn)
        .Doc("The next-level button, shown after delay.");
    type.Field("delay", &WinSceneController::delay)
        .Unit("s")
        .Min(0)
        .Doc("Game seconds before the next-level button shows. Default 2.");
    type.Field("multText", &WinSceneController::multText)
        .Doc("Shows \"Multiplier: \" and the score multiplier. Optional.");
    type.Field("finalScoreText", &WinSceneController::finalScoreText)
        .Doc(
            "Shows \"<sprite=0> \" and the final score (the renderer draws the score icon for the tag). "
            "Optional; without it the score is not multiplied.");
    type.Field("scoreManager", &WinSceneController::scoreManager).Doc("Taken when first started.");
}

}  // namespace ck
