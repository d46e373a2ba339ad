#pragma once

#include "casualkit/economy/PlayerIconSet.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/tween/Tween.h"

#include <vector>

namespace ck {

class Image;
class LevelRating;
class SceneObject;
class ScoreManager;
class Text;
class Transform;
template <class T>
class TypeBuilder;

/// The score while playing, as text ("12/50"), as a bar filled towards the level's first score
/// requirement, or as a row of icons (one full icon per point, empty ones up to the requirement),
/// plus the current and next level numbers. Refreshes on every score change and level change.
class ScoreDisplay : public Component {
public:
    /// Shows the score (and "/" and the first requirement). Punches on every change. Optional.
    Ref<Text> scoreText;
    /// Shows the current level's number (from 1). Optional.
    Ref<Text> currLevelText;
    /// Shows the next level's number. Optional.
    Ref<Text> nextLevelText;
    /// Filled to score ÷ first requirement with `useBarDisplay`. Optional.
    Ref<Image> fillImage;
    /// Fill the bar on every change. Default false.
    bool useBarDisplay = false;
    /// Where the icon row is made.
    Ref<Transform> iconArea;
    /// A full icon (one per point).
    TemplateRef iconTemplate;
    /// An empty icon (the points still missing up to the requirement).
    TemplateRef emptyIconTemplate;
    /// Show the icon of the look equipped in the model slot "Main". Default false.
    bool matchIconToPlayer = false;
    /// Shows that icon. Optional.
    Ref<Image> iconHeaderImage;
    /// The looks and their icons.
    std::vector<PlayerIconSet> playerIconSet;
    /// Show the first requirement: after the score in the text, as empty icons in the row.
    /// Default true.
    bool showRequirement = true;
    /// The icon row instead of the text. Default false.
    bool useIcon = false;
    /// Run on every score change to a score other than 0.
    ActionList<> onScoreUpdated;
    /// Taken when enabled.
    Ref<ScoreManager> scoreManager;
    /// The current level's requirements, taken when enabled; null when there are none.
    LevelRating* currLevelRequirements = nullptr;
    /// The icons made for the row.
    std::vector<Ref<SceneObject>> iconsSpawned;

    /// Shows `newScore` (icon row or text), then runs onScoreUpdated unless it is 0.
    void UpdateDisplay(float newScore);
    /// Shows the current and next level numbers.
    void UpdateLevelDisplay();
    /// Shows the icon of the look equipped in the slot "Main" when `matchIconToPlayer` is set. The
    /// item inventory is not in the game yet, so no look is ever found and nothing changes.
    void UpdateIconToPlayer();
    /// True when the level has no requirement record or an empty requirement list.
    bool HasNoLevelRequirements() const;

    static void Describe(TypeBuilder<ScoreDisplay>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void ShowText(float newScore);
    void ShowIcons(float newScore);
    int FirstRequirement() const;

    Tween m_punch;
    Tween m_fill;
    // While enabled.
    ScopedConnection m_updatedScore;
    ScopedConnection m_levelUpdate;
};

}  // namespace ck
