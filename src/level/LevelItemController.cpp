/*
 * Binds one tile to a level: Initialize stores the record and the level manager and works out the
 * lock, and LoadLevel later acts on that stored result. The lock is not recomputed in between, so
 * a tile shows the progress as it stood when Initialize last ran.
 */
#include "casualkit/level/LevelItemController.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

namespace ck {

void LevelItemController::Initialize(const LevelData& dataToLoad) {
    levelManager = LevelManager::Instance();
    levelData = dataToLoad;
    if (Text* label = levelName.Get()) {
        label->SetText(levelData.LevelName());
    }
    // Id "3" gives index 2: locked while currLevel is 0 or 1, open from 2 on.
    const int index = levelData.IdAsInt() - 1;
    const LevelManager* levels = levelManager.Get();
    // Tested before the comparison below: with index -1, `currLevel < index` would be false for a
    // player on level 0 and the tile would open.
    if (index < 0) {
        Log::Error("LevelItemController: level id \"{0}\" on {1} is not a level number from 1", levelData.id,
                   Name());
        m_locked = true;
    } else if (levels == nullptr) {
        Log::Error("LevelItemController: no level manager for {0}", Name());
        m_locked = true;
    } else {
        m_locked = levels->currLevel < index;
    }
    if (SceneObject* lock = lockDisplay.Get()) {
        lock->SetActive(m_locked);
    }
}

void LevelItemController::LoadLevel() {
    LevelManager* levels = levelManager.Get();
    // m_locked starts out true, so a press before Initialize does nothing.
    if (m_locked || levels == nullptr) {
        return;
    }
    // SetAndOpenCurrLevel opens the level itself.
    levels->SetAndOpenCurrLevel(levelData.IdAsInt() - 1);
}

void LevelItemController::Describe(TypeBuilder<LevelItemController>& type) {
    type.Doc("A tile of the level-select screen: a level's name, its lock, and a button that opens it.");
    type.Field("levelData", &LevelItemController::levelData)
        .Doc("The tile's level, set by Initialize. Its id counts from 1: id N is level index N - 1.");
    type.Field("lockDisplay", &LevelItemController::lockDisplay)
        .Doc("The lock overlay, shown while the current level index is below the tile's. Optional.");
    type.Field("levelName", &LevelItemController::levelName).Doc("Shows the level's name. Optional.");
    type.Field("levelManager", &LevelItemController::levelManager).Doc("Taken by Initialize.");
    type.Operation("LoadLevel", &LevelItemController::LoadLevel);
}

}  // namespace ck
