/*
 * Converts the text of an input field into a level jump: the typed number drops by one to become a
 * list index, the level manager saves and opens it, and the popup scene is then closed.
 */
#include "casualkit/level/LevelDebug.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/TextInput.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

namespace ck {

void LevelDebug::GoToLevel() {
    TextInput* input = levelInput.Get();
    if (input == nullptr) {
        return;
    }
    // Typing "5" opens index 4. A typed 0 becomes index -1, which SetAndOpenCurrLevel refuses
    // before saving.
    const int number = GameUtilities::StringToInt(input->text);
    if (LevelManager* levels = LevelManager::Instance()) {
        // Players count levels from 1, the level list from 0.
        levels->SetAndOpenCurrLevel(number - 1);
    } else {
        Log::Warning("LevelDebug: no level manager to open level {0}", number);
    }
    // Runs even without a level manager, so the popup closes either way.
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->CloseSceneAsync("DebugPopup");
    }
}

void LevelDebug::Describe(TypeBuilder<LevelDebug>& type) {
    type.Doc("Debug tool: jumps to the level number typed into a text field.");
    type.Field("levelInput", &LevelDebug::levelInput)
        .Doc("The field holding the level number, counted from 1.");
    type.Operation("GoToLevel", &LevelDebug::GoToLevel);
}

}  // namespace ck
