#pragma once

#include "casualkit/data/LevelData.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class LevelManager;
class SceneObject;
class Text;

/// One tile of the level-select screen: shows a level's name, is locked while the player has not
/// reached that level, and opens the level when pressed.
///
/// Level ids count from 1 ("1" is the first level) while the level manager's `currLevel` counts from
/// 0, so the tile of id N stands for level index N - 1: it is locked exactly when `currLevel` is below
/// that index, and the player's own level is always open.
class LevelItemController : public Component {
public:
    // Designer fields: documented in Describe (LevelItemController.cpp).
    LevelData levelData;
    Ref<SceneObject> lockDisplay;
    Ref<Text> levelName;
    Ref<LevelManager> levelManager;

    /// Takes the level manager, keeps `dataToLoad`, shows its name and shows or hides the lock.
    void Initialize(const LevelData& dataToLoad);
    /// The tile's button: opens the tile's level unless it is locked.
    void LoadLevel();
    /// The tile's level is out of the player's reach (or its id is not a level number).
    bool IsLocked() const { return m_locked; }

    static void Describe(TypeBuilder<LevelItemController>& type);

private:
    bool m_locked = true;  // until Initialize finds otherwise
};

}  // namespace ck
