#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/tween/Tween.h"

#include <vector>

namespace ck {

class Image;
class LevelManager;
template <class T>
class TypeBuilder;

/// A progress bar towards the current level's last score requirement, with a star per requirement.
/// Every score change animates the bar to score ÷ last requirement and lights the stars whose
/// requirement is reached; a lit star stays lit. With `adjustIconPosition` each star sits along the
/// bar at its requirement (its vertical position is kept).
class ScoreRatingProgressDisplay : public Component {
public:
    // Designer fields: documented in Describe (ScoreRatingProgressDisplay.cpp).
    Ref<Image> fillImage;
    float fillTweenTime = 0.5f;
    bool adjustIconPosition = false;
    std::vector<Ref<Image>> iconImages;
    Vec4 inactiveColor{1, 1, 1, 1};
    Vec4 activeColor{1, 1, 1, 1};
    Ref<LevelManager> levelManager;

    /// Animates the bar to `currScore` ÷ the last requirement and lights the stars reached.
    void UpdateDisplay(float currScore);
    /// The current rating's requirements; empty when there is none.
    std::vector<int> GetCurrRatingRequirements() const;
    /// How many requirements the current rating has.
    int GetRatingRequirementCount() const;
    /// The last requirement; 0 when there is none.
    int GetLastRatingRequirement() const;

    static void Describe(TypeBuilder<ScoreRatingProgressDisplay>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    Tween m_fill;
    ScopedConnection m_updatedScore;  // while enabled
};

}  // namespace ck
