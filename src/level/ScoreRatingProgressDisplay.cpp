/*
 * Drives a fill bar and a row of stars from the score passed with UpdatedScore. The bar is
 * measured against the last requirement of the current rating, and the level manager counts how
 * many requirements a score clears. Until OnStart has taken the level manager, the requirement
 * list reads as empty and an update changes nothing.
 */
#include "casualkit/level/ScoreRatingProgressDisplay.h"

#include "casualkit/data/LevelData.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/UiRect.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"

namespace ck {

void ScoreRatingProgressDisplay::OnEnable() {
    m_updatedScore = ScoreManager::UpdatedScore.Connect(this, &ScoreRatingProgressDisplay::UpdateDisplay);
}

void ScoreRatingProgressDisplay::OnDisable() {
    m_updatedScore.Release();
}

// The level manager must be taken first, as UpdateDisplay and the requirement getters read it. The
// loop then sets the stars to inactiveColor, after the update for score 0.
void ScoreRatingProgressDisplay::OnStart() {
    levelManager = LevelManager::Instance();
    UpdateDisplay(0);
    const std::vector<int> requirements = GetCurrRatingRequirements();
    const int last = GetLastRatingRequirement();
    const UiRect* bar = fillImage.Get() != nullptr ? fillImage.Get()->GetComponent<UiRect>() : nullptr;
    for (std::size_t i = 0; i < iconImages.size(); ++i) {
        Image* star = iconImages[i].Get();
        if (star == nullptr) {
            continue;
        }
        UiRect* place = star->GetComponent<UiRect>();
        // A last requirement of 0 would divide by zero, and stars beyond the list have no
        // requirement to stand at. With a bar 300 wide and a last requirement of 60, the star for
        // 20 goes to x = 100.
        if (adjustIconPosition && place != nullptr && bar != nullptr && last != 0 &&
            i < requirements.size()) {
            place->anchoredPosition.x =
                bar->Width() / static_cast<float>(last) * static_cast<float>(requirements[i]);
        }
        star->color = inactiveColor;
    }
}

void ScoreRatingProgressDisplay::UpdateDisplay(float currScore) {
    const int last = GetLastRatingRequirement();
    if (Image* bar = fillImage.Get(); bar != nullptr && last != 0) {
        // The running animation is stopped first so that two tweens never drive the same bar. A
        // score of 30 out of 60 fills to 0.5; the ratio is not clamped here.
        m_fill.Kill();
        m_fill = tween::Fill(*bar, currScore / static_cast<float>(last), fillTweenTime);
    }
    LevelManager* levels = levelManager.Get();
    const int cleared = levels != nullptr ? levels->GetClearedReqCount(currScore) : 0;
    for (std::size_t i = 0; i < iconImages.size(); ++i) {
        Image* star = iconImages[i].Get();
        // There is no branch back to inactiveColor, so a falling score leaves lit stars as they
        // are.
        if (star != nullptr && cleared >= static_cast<int>(i) + 1) {
            star->color = activeColor;
        }
    }
}

// Returns a list by value, so callers may keep it after the level or rating changes.
std::vector<int> ScoreRatingProgressDisplay::GetCurrRatingRequirements() const {
    LevelManager* levels = levelManager.Get();
    const LevelRating* rating = levels != nullptr ? levels->CurrRatingReq() : nullptr;
    return rating != nullptr ? rating->ScoreReqs() : std::vector<int>{};
}

int ScoreRatingProgressDisplay::GetRatingRequirementCount() const {
    return static_cast<int>(GetCurrRatingRequirements().size());
}

// Takes the final entry, not the largest, so the bar's full mark depends on the list order.
// Callers treat 0 as "no requirement" and skip the division.
int ScoreRatingProgressDisplay::GetLastRatingRequirement() const {
    const std::vector<int> requirements = GetCurrRatingRequirements();
    return requirements.empty() ? 0 : requirements.back();
}

void ScoreRatingProgressDisplay::Describe(TypeBuilder<ScoreRatingProgressDisplay>& type) {
    type.Doc("A progress bar towards the last score requirement with a star per requirement.");
    type.Field("fillImage", &ScoreRatingProgressDisplay::fillImage)
        .Doc("The bar. Its rectangle's width places the stars.");
    type.Field("fillTweenTime", &ScoreRatingProgressDisplay::fillTweenTime)
        .Unit("s")
        .Min(0)
        .Doc("Seconds of the fill animation. Default 0.5.");
    type.Field("adjustIconPosition", &ScoreRatingProgressDisplay::adjustIconPosition)
        .Doc("Place each star along the bar at its requirement. Default false.");
    type.Field("iconImages", &ScoreRatingProgressDisplay::iconImages)
        .Doc("The stars, one per requirement, in requirement order.");
    // Both colours start out the same, so lit and unlit stars look alike until one of them is
    // changed.
    type.Field("inactiveColor", &ScoreRatingProgressDisplay::inactiveColor)
        .AsColor()
        .Doc("Colour of a star not reached. Default opaque white.");
    type.Field("activeColor", &ScoreRatingProgressDisplay::activeColor)
        .AsColor()
        .Doc("Colour of a reached star. Default opaque white.");
    type.Field("levelManager", &ScoreRatingProgressDisplay::levelManager).Doc("Taken when first started.");
    type.Operation("UpdateDisplay", &ScoreRatingProgressDisplay::UpdateDisplay);
}

}  // namespace ck
