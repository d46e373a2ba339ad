#pragma once

#include "casualkit/data/LevelData.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

class Button;
class LevelManager;
class SceneObject;
class Text;
class Transform;

/// The level-select screen: a tile per level, or, with the level manager's area system, a tile per
/// level of one area at a time with buttons to the next and previous area.
class LevelSelectController : public Component {
public:
    // Designer fields: documented in Describe (LevelSelectController.cpp).
    TemplateRef levelItemTemplate;
    Ref<Button> nextBtn;
    Ref<Button> prevBtn;
    Ref<Transform> levelItemArea;
    Ref<Text> headerText;
    int currAreaIndex = 0;
    std::vector<std::string> areas;
    std::vector<LevelData> levels;
    std::vector<Ref<SceneObject>> instantiatedItems;
    Ref<LevelManager> levelManager;

    /// Replaces the tiles shown by those of the current area (or of every level without the area
    /// system), sets the header and the area buttons.
    void SpawnLevels();
    /// Moves to the next (true) or previous area, staying within the areas, and shows it.
    void SelectArea(bool isIncrement);
    /// Makes a tile for `data` under `levelItemArea`.
    void SpawnLevelItem(const LevelData& data);
    /// The next button is pressable only before the last area, the previous one only after the first.
    void DisableTransitionButton();

    static void Describe(TypeBuilder<LevelSelectController>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
