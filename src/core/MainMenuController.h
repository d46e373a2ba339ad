#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class Text;

/// The main menu overlay ("GameMainMenu"), laid over every game scene when it starts. Shows the best
/// score; the game starts the moment the overlay goes away, however it is closed.
class MainMenuController : public Component {
public:
    // Designer fields: documented in Describe (MainMenuController.cpp).
    Ref<SceneObject> achievementNotif;
    Ref<Text> highScoreText;

    /// Shows the best score; creates the "highscore" file holding 0 when there is none yet.
    void UpdateDisplay();
    /// Opens another main scene (unloading the overlay, which starts a game first).
    void GoToScene(const std::string& targetScene);
    /// Closes the overlay; designers wire the play button to it.
    void CloseMain();

    static void Describe(TypeBuilder<MainMenuController>& type);

protected:
    void OnStart() override;
    void OnDisable() override;
};

}  // namespace ck
