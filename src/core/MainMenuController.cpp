/*
 * Runs the main menu overlay. The score label is drawn at start and again on each inventory
 * signal, while the buttons show the instructions and then ask the scene controller to change
 * scenes. The game itself is started from OnDisable rather than from a button, so each way of
 * closing the overlay leads through the same place.
 */
#include "casualkit/core/MainMenuController.h"

#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/InstructionsController.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Text.h"

namespace ck {

void MainMenuController::OnEnable() {
    m_itemUpdated = ItemManager::OnItemUpdated.Connect(this, &MainMenuController::UpdateDisplay);
}

void MainMenuController::OnStart() {
    // Replaces whatever the designer assigned to these two references with the current instances.
    ic = InstructionsController::Instance();
    itemManager = ItemManager::Instance();
    UpdateDisplay();
}

void MainMenuController::OnDisable() {
    // Closing the overlay, by any means, is the moment a normal game starts; not while quitting.
    if (LevelManager::IsShuttingDown()) {
        return;
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->GameDoStart();
    }
    m_itemUpdated.Release();
}

void MainMenuController::UpdateDisplay() {
    Text* label = highScoreText.Get();
    // A hidden label ends the update here, so the "highscore" file is not created either.
    if (label == nullptr || !label->GetObject().ActiveInHierarchy()) {
        return;
    }
    // This value stays when the file has yet to be created, or when there is no score manager to
    // ask.
    label->SetText("0");
    if (SaveManager::HasFile("highscore")) {
        if (ScoreManager* score = ScoreManager::Instance()) {
            label->SetText(FormatNumber(score->GetCurrentHighScore()));
        }
    } else {
        // Written so that the next update finds a file and takes the branch above.
        SaveManager::SaveData(0.f, "highscore");
    }
}

void MainMenuController::ShowInstructions() {
    if (InstructionsController* instructions = ic.Get()) {
        instructions->ShowInstructions();
    }
}

void MainMenuController::GoToScene(const std::string& targetScene) {
    // The instructions are requested before the scene change, while this overlay is still loaded.
    ShowInstructions();
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->OpenSceneAsync(targetScene, false);
    }
}

void MainMenuController::CloseMain() {
    ShowInstructions();
    if (SceneController* scenes = SceneController::Instance()) {
        // Unloading the overlay disables this component, and OnDisable then starts the game.
        scenes->CloseSceneAsync("GameMainMenu");
    }
}

void MainMenuController::Describe(TypeBuilder<MainMenuController>& type) {
    type.Doc("The main menu overlay; closing it starts the game.");
    type.Field("achievementNotif", &MainMenuController::achievementNotif)
        .Doc("A marker for claimable achievements; the controller leaves it alone.");
    type.Field("highScoreText", &MainMenuController::highScoreText).Doc("The best-score label. Optional.");
    type.Field("ic", &MainMenuController::ic)
        .Doc("The level's instructions overlay, taken when the menu first starts (InstructionsController).");
    type.Operation("UpdateDisplay", &MainMenuController::UpdateDisplay);
    type.Operation("GoToScene", &MainMenuController::GoToScene);
    type.Operation("CloseMain", &MainMenuController::CloseMain);
}

}  // namespace ck
