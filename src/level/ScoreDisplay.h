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
    // Designer fields: documented in Describe (ScoreDisplay.cpp).
    Ref<Text> scoreText;
    Ref<Text> currLevelText;
    Ref<Text> nextLevelText;
    Ref<Image> fillImage;
    bool useBarDisplay = false;
    Ref<Transform> iconArea;
    TemplateRef iconTemplate;
    TemplateRef emptyIconTemplate;
    bool matchIconToPlayer = false;
    Ref<Image> iconHeaderImage;
    std::vector<PlayerIconSet> playerIconSet;
    bool showRequirement = true;
    bool useIcon = false;
    ActionList<> onScoreUpdated;
    Ref<ScoreManager> scoreManager;
    /// The current level's requirements, taken when enabled; null when there are none.
    LevelRating* currLevelRequirements = nullptr;
    std::vector<Ref<SceneObject>> iconsSpawned;

    /// Shows `newScore` (icon row or text), then runs onScoreUpdated unless it is 0.
    void UpdateDisplay(float newScore);
    /// Shows the current and next level numbers.
    void UpdateLevelDisplay();
    /// Shows the icon of the look equipped in the slot "Main" when `matchIconToPlayer` is set (again
    /// after every inventory change).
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
    ScopedConnection m_itemUpdated;
};

}  // namespace ck
