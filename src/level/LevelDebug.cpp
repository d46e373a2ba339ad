#include "level/LevelDebug.h"

#include "core/GameUtilities.h"
#include "core/SceneController.h"
#include "engine/TextInput.h"
#include "engine/TypeBuilder.h"
#include "level/LevelManager.h"
#include "platform/Log.h"

namespace ck {

void LevelDebug::GoToLevel() {
    TextInput* input = levelInput.Get();
    if (input == nullptr) {
        return;
    }
    const int number = GameUtilities::StringToInt(input->text);
    if (LevelManager* levels = LevelManager::Instance()) {
        // Players count levels from 1, the level list from 0.
        levels->SetAndOpenCurrLevel(number - 1);
    } else {
        Log::Warning("LevelDebug: no level manager to open level {0}", number);
    }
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
