/*
 * Shows the factor on a label at start and, when the item is used, hands the effect to the score
 * manager instance. Either the current score is multiplied at once, or the factor is stored on the
 * manager and a routine running there times it, so this component keeps no running state.
 */
#include "casualkit/economy/ScoreMultiplierItem.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Text3D.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/Text.h"

namespace ck {

void ScoreMultiplierItem::OnStart() {
    if (Text3D* text = multiplierText.Get()) {
        text->SetText("x" + FormatNumber(multiplier));
    }
}

void ScoreMultiplierItem::Use() {
    // The base effect runs first, so it also happens when no score manager exists and the
    // multiplier is skipped.
    ItemEffect::Use();
    ScoreManager* scoreManager = ScoreManager::Instance();
    if (scoreManager == nullptr) {
        Log::Warning("ScoreMultiplierItem: no score manager on {0}", Name());
        return;
    }
    if (multiplyNow) {
        scoreManager->MultiplyScore(false, multiplier);
        return;
    }
    // With the defaults, scoreMult becomes 2 and the routine gets 5 seconds. The immediate branch
    // above returns before this and never reads duration.
    scoreManager->scoreMult = multiplier;
    scoreManager->StartRoutine(scoreManager->TempScoreMultCR(duration));
}

void ScoreMultiplierItem::Describe(TypeBuilder<ScoreMultiplierItem>& type) {
    type.Base<ItemEffect>();
    type.Doc("Item effect: multiplies the score at once or for a while.");
    type.Field("multiplierText", &ScoreMultiplierItem::multiplierText)
        .Doc("Shows \"x\" and the multiplier (\"x2\"). Optional.");
    type.Field("multiplier", &ScoreMultiplierItem::multiplier).Doc("The factor. Default 2.");
    type.Field("duration", &ScoreMultiplierItem::duration)
        .Unit("s")
        .Doc("Seconds the temporary multiplier lasts. Default 5.");
    type.Field("multiplyNow", &ScoreMultiplierItem::multiplyNow)
        .Doc("Multiply the current score at once instead of setting a temporary multiplier. Default false.");
}

}  // namespace ck
