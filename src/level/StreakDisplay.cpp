/*
 * Turns each streak value reported by ScoreManager into label text. Both connections last from
 * OnEnable to OnDisable, and every path to the label goes through UpdateDisplay, whether the value
 * comes from the signal, from enabling or from a designer-wired call.
 */
#include "casualkit/level/StreakDisplay.h"

#include "casualkit/core/GameManager.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/ScoreManager.h"

namespace ck {

void StreakDisplay::OnEnable() {
    m_updatedStreak = ScoreManager::UpdatedStreak.Connect(this, &StreakDisplay::UpdateDisplay);
    m_gameEnd = GameManager::OnGameEnd.Connect(this, &StreakDisplay::OnGameEnd);
    // Changes made while this was disabled did not arrive, so the current streak is drawn on
    // enabling. Without a score manager the value is 0, which gives empty text.
    const ScoreManager* score = ScoreManager::Instance();
    UpdateDisplay(score != nullptr ? score->CurrStreak() : 0);
}

void StreakDisplay::OnDisable() {
    m_updatedStreak.Release();
    m_gameEnd.Release();
}

void StreakDisplay::UpdateDisplay(int newStreak) {
    // With prefix "x", suffix "!" and a streak of 3 this gives "x3!"; with showValue off it gives
    // "x!".
    const std::string text =
        valuePrefix + (showValue ? std::to_string(newStreak) : std::string()) + valueSuffix;
    Text* label = streakDisplay.Get();
    if (label == nullptr) {
        return;
    }
    // A streak of one is a single success, not yet a streak worth showing.
    label->SetText(newStreak > 1 ? text : std::string());
    // The angle is set outright, not added to the last one, so tilts do not build up; local x and
    // y rotation become 0. With both limits at 0 the label stays upright.
    label->GetTransform().SetLocalEulerAngles(Vec3(0, 0, Random::Range(minAngle, maxAngle)));
}

// A win and a loss are treated alike.
void StreakDisplay::OnGameEnd(bool /*isWin*/) {
    GetObject().SetActive(false);
}

void StreakDisplay::Describe(TypeBuilder<StreakDisplay>& type) {
    type.Doc(
        "Shows the streak in a label, tilted at random on every change; 0 and 1 show empty text. Hides its "
        "own object when the game ends.");
    type.Field("streakDisplay", &StreakDisplay::streakDisplay).Doc("Where the streak is shown. Optional.");
    type.Field("minAngle", &StreakDisplay::minAngle)
        .Unit("°")
        .Doc("Lowest tilt about the label's z axis on an update. Default 0.");
    type.Field("maxAngle", &StreakDisplay::maxAngle)
        .Unit("°")
        .Doc("Highest tilt about the label's z axis on an update. Default 0.");
    type.Field("showValue", &StreakDisplay::showValue)
        .Doc("Include the number between prefix and suffix. Default true.");
    type.Field("valuePrefix", &StreakDisplay::valuePrefix).Doc("Text before the number. Default empty.");
    type.Field("valueSuffix", &StreakDisplay::valueSuffix).Doc("Text after the number. Default empty.");
    type.Operation("UpdateDisplay", &StreakDisplay::UpdateDisplay, "Shows the given streak.");
    type.Operation("ChangePrefix", &StreakDisplay::ChangePrefix, "Replaces the prefix from the next update.");
    type.Operation("ChangeSuffix", &StreakDisplay::ChangeSuffix, "Replaces the suffix from the next update.");
}

}  // namespace ck
