#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/scene/Component.h"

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
    // Designer fields: documented in Describe (WinSceneController.cpp).
    Ref<SceneObject> nextLevelBtn;
    float delay = 2;
    Ref<Text> multText;
    Ref<Text> finalScoreText;
    Ref<ScoreManager> scoreManager;

    static void Describe(TypeBuilder<WinSceneController>& type);

protected:
    void OnStart() override;

private:
    Routine ShowNextLevelCR();
};

}  // namespace ck
