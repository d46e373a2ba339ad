/*
 * Shows the score, the level numbers and the equipped look's icon, and refreshes them on events
 * from the score, level and item managers. While enabled, a score change reaches UpdateDisplay,
 * which either rebuilds the icon row or sets the text and the bar, then runs onScoreUpdated. The
 * first score requirement of the current level, fetched in OnEnable, serves as the text's suffix,
 * the bar's divisor and the row's length. Missing managers and most unset widgets just leave their
 * part of the display alone.
 */
#include "casualkit/level/ScoreDisplay.h"

#include "casualkit/data/LevelData.h"
#include "casualkit/data/PlayerSlotData.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Sprite.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"

#include <string>

namespace ck {

namespace {
// A punch grows the label to this scale and back to 1 in two equal steps, 0.2 seconds in all.
constexpr float kPunchScale = 1.5f;
constexpr float kPunchStepSeconds = 0.1f;
constexpr float kBarSeconds = 1;
}  // namespace

void ScoreDisplay::OnEnable() {
    scoreManager = ScoreManager::Instance();
    m_updatedScore = ScoreManager::UpdatedScore.Connect(this, &ScoreDisplay::UpdateDisplay);
    m_levelUpdate = LevelManager::onLevelUpdate.Connect(this, &ScoreDisplay::UpdateLevelDisplay);
    LevelManager* levels = LevelManager::Instance();
    // Has to come before the UpdateDisplay call below, which reads it.
    currLevelRequirements = levels != nullptr ? levels->CurrRatingReq() : nullptr;
    const ScoreManager* score = scoreManager.Get();
    // Shows the score as it stands instead of waiting for the next change. A score other than 0
    // also runs onScoreUpdated here, each time the display is enabled.
    UpdateDisplay(score != nullptr ? score->Score() : 0);
    m_itemUpdated = ItemManager::OnItemUpdated.Connect(this, &ScoreDisplay::UpdateIconToPlayer);
}

void ScoreDisplay::OnDisable() {
    m_updatedScore.Release();
    m_levelUpdate.Release();
    m_itemUpdated.Release();
}

void ScoreDisplay::OnStart() {
    // OnEnable connects these two to their events without calling them, so their first values are
    // set here.
    UpdateIconToPlayer();
    UpdateLevelDisplay();
}

void ScoreDisplay::UpdateDisplay(float newScore) {
    if (useIcon) {
        ShowIcons(newScore);
    } else {
        ShowText(newScore);
    }
    if (newScore != 0) {
        onScoreUpdated.Invoke();
    }
}

void ScoreDisplay::ShowText(float newScore) {
    const bool hasRequirements = !HasNoLevelRequirements();
    // The cast drops the fraction: 7.9 with a first requirement of 10 reads "7/10".
    std::string text = std::to_string(static_cast<int>(newScore));
    if (showRequirement && hasRequirements) {
        text += "/" + std::to_string(FirstRequirement());
    }
    if (Text* label = scoreText.Get()) {
        Transform& punched = label->GetTransform();
        // Stops a punch still under way, so that two sequences do not drive the same scale. The
        // new one starts from the scale reached and still ends at 1.
        m_punch.Kill();
        TweenSequence punch = tween::NewSequence();
        punch.Append(tween::Scale(punched, Vec3(kPunchScale), kPunchStepSeconds))
            .Append(tween::Scale(punched, Vec3(1), kPunchStepSeconds));
        m_punch = punch;
        label->SetText(text);
    }
    // FirstRequirement may be called only when there are requirements; the 0 used otherwise is
    // also what keeps the division below from running.
    const int first = hasRequirements ? FirstRequirement() : 0;
    Image* bar = fillImage.Get();
    if (useBarDisplay && hasRequirements && bar != nullptr && first != 0) {
        // The manager's score, which may differ from the announced one when a handler changed it.
        const ScoreManager* score = scoreManager.Get();
        const float current = score != nullptr ? score->Score() : newScore;
        m_fill.Kill();
        // A score of 5 against 20 fills to 0.25 over a second. The ratio is not capped here: 30
        // against 20 asks for 1.5.
        m_fill = tween::Fill(*bar, current / static_cast<float>(first), kBarSeconds);
    }
}

void ScoreDisplay::ShowIcons(float newScore) {
    Transform* area = iconArea.Get();
    // Returns before the old row is removed, so without an area or a full icon the existing icons
    // stay.
    if (area == nullptr || !iconTemplate) {
        return;
    }
    // The row is rebuilt from nothing on each update, and the list is emptied afterwards so it
    // holds only the new icons.
    for (const Ref<SceneObject>& icon : iconsSpawned) {
        if (SceneObject* object = icon.Get()) {
            GetEngine().Destroy(*object);
        }
    }
    iconsSpawned.clear();
    const int points = static_cast<int>(newScore);
    int count = points;
    // With a requirement of 5, a score of 3 makes three full icons and two empty ones, and a score
    // of 7 makes five full ones. Without a requirement there is one full icon per point.
    if (showRequirement) {
        count = HasNoLevelRequirements() ? points : FirstRequirement();
    }
    // A count of 0 or below makes no icons.
    for (int i = 0; i < count; ++i) {
        const TemplateRef& source = showRequirement && i >= points ? emptyIconTemplate : iconTemplate;
        if (SceneObject* icon = Instantiate(source, area)) {
            iconsSpawned.emplace_back(*icon);
        }
    }
}

void ScoreDisplay::UpdateLevelDisplay() {
    const LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr) {
        return;
    }
    if (Text* label = currLevelText.Get()) {
        // currLevel counts from 0: at 4 the labels read "5" and "6".
        label->SetText(std::to_string(levels->currLevel + 1));
    }
    if (Text* label = nextLevelText.Get()) {
        label->SetText(std::to_string(levels->currLevel + 2));
    }
}

void ScoreDisplay::UpdateIconToPlayer() {
    if (!matchIconToPlayer) {
        return;
    }
    const ItemManager* items = ItemManager::Instance();
    const PlayerSlotData* look = items != nullptr ? items->GetEquippedFromSlot("Main") : nullptr;
    if (look == nullptr) {
        return;
    }
    for (const PlayerIconSet& entry : playerIconSet) {
        // The first entry with the look's id decides and ends the search. If none matches, the
        // header keeps its current picture.
        if (entry.playerId == look->id) {
            if (Image* header = iconHeaderImage.Get()) {
                header->sprite = entry.iconPartner;
            }
            return;
        }
    }
}

bool ScoreDisplay::HasNoLevelRequirements() const {
    return currLevelRequirements == nullptr || currLevelRequirements->ScoreReqs().empty();
}

// Call only after HasNoLevelRequirements has returned false: neither the pointer nor the list is
// checked here, and front() on an empty list is undefined.
int ScoreDisplay::FirstRequirement() const {
    return currLevelRequirements->ScoreReqs().front();
}

void ScoreDisplay::Describe(TypeBuilder<ScoreDisplay>& type) {
    type.Doc("The score as text, a bar or a row of icons, with the current and next level numbers.");
    type.Field("scoreText", &ScoreDisplay::scoreText)
        .Doc("Shows the score (and \"/\" and the first requirement). Punches on every change. Optional.");
    type.Field("currLevelText", &ScoreDisplay::currLevelText)
        .Doc("Shows the current level's number (from 1). Optional.");
    type.Field("nextLevelText", &ScoreDisplay::nextLevelText).Doc("Shows the next level's number. Optional.");
    type.Field("fillImage", &ScoreDisplay::fillImage)
        .Doc("Filled to score ÷ first requirement with useBarDisplay. Optional.");
    type.Field("useBarDisplay", &ScoreDisplay::useBarDisplay)
        .Doc("Fill the bar on every change. Default false.");
    type.Field("iconArea", &ScoreDisplay::iconArea).Doc("Where the icon row is made.");
    type.Field("iconTemplate", &ScoreDisplay::iconTemplate).Doc("A full icon (one per point).");
    type.Field("emptyIconTemplate", &ScoreDisplay::emptyIconTemplate)
        .Doc("An empty icon (the points still missing up to the requirement).");
    type.Field("matchIconToPlayer", &ScoreDisplay::matchIconToPlayer)
        .Doc("Show the icon of the look equipped in the model slot \"Main\". Default false.");
    type.Field("iconHeaderImage", &ScoreDisplay::iconHeaderImage).Doc("Shows that icon. Optional.");
    type.Field("playerIconSet", &ScoreDisplay::playerIconSet).Doc("The looks and their icons.");
    type.Field("showRequirement", &ScoreDisplay::showRequirement)
        .Doc(
            "Show the first requirement: after the score in the text, as empty icons in the row. Default "
            "true.");
    type.Field("useIcon", &ScoreDisplay::useIcon).Doc("The icon row instead of the text. Default false.");
    type.Field("onScoreUpdated", &ScoreDisplay::onScoreUpdated)
        .Doc("Run on every score change to a score other than 0.");
    // This field and iconsSpawned are working state: OnEnable overwrites the one, and ShowIcons
    // destroys and refills the other.
    type.Field("scoreManager", &ScoreDisplay::scoreManager).Doc("Taken when enabled.");
    type.Field("iconsSpawned", &ScoreDisplay::iconsSpawned).Doc("The icons made for the row.");
    type.Operation("UpdateDisplay", &ScoreDisplay::UpdateDisplay);
    type.Operation("UpdateLevelDisplay", &ScoreDisplay::UpdateLevelDisplay);
    type.Operation("UpdateIconToPlayer", &ScoreDisplay::UpdateIconToPlayer);
}

}  // namespace ck
