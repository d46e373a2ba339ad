#pragma once

#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/level/Fwd.h"

#include <string>

namespace ck {

class Text;

/// The main menu overlay ("GameMainMenu"), laid over every game scene when it starts. Shows the best
/// score (again after every inventory change); the game starts the moment the overlay goes away,
/// however it is closed.
class MainMenuController : public Component {
public:
    // Designer fields: documented in Describe (MainMenuController.cpp).
    Ref<SceneObject> achievementNotif;
    Ref<Text> highScoreText;
    Ref<InstructionsController> ic;
    /// Taken when first started.
    Ref<ItemManager> itemManager;

    /// Shows the best score; creates the "highscore" file holding 0 when there is none yet.
    void UpdateDisplay();
    /// Shows the level's instructions, then opens another main scene (unloading the overlay, which
    /// starts a game first).
    void GoToScene(const std::string& targetScene);
    /// Shows the level's instructions, then closes the overlay; designers wire the play button to it.
    void CloseMain();

    static void Describe(TypeBuilder<MainMenuController>& type);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    /// ShowInstructions of `ic`, when the level has an overlay.
    void ShowInstructions();
    ScopedConnection m_itemUpdated;
};

}  // namespace ck
