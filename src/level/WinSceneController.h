#pragma once

#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"

namespace ck {

class SceneObject;
class ScoreManager;
class Text;
template <class T>
class TypeBuilder;

/// The "WinScene" popup: shows the score multiplier and the final score with the multiplier
/// applied, resets the score, and reveals the next-level button after `delay` game seconds.
class WinSceneController : public Component {
public:
    /// The next-level button, shown after `delay`. Designer-set.
    Ref<SceneObject> nextLevelBtn;
    /// Game seconds before the next-level button shows. Default 2.
    float delay = 2;
    /// Shows "Multiplier: " and the score multiplier. Optional.
    Ref<Text> multText;
    /// Shows "<sprite=0> " and the final score (the renderer draws the score icon for the tag).
    /// Optional; without it the score is not multiplied.
    Ref<Text> finalScoreText;
    /// Taken when first started.
    Ref<ScoreManager> scoreManager;

    static void Describe(TypeBuilder<WinSceneController>& type);

protected:
    void OnStart() override;

private:
    Routine ShowNextLevelCR();
};

}  // namespace ck
