/*
 * Builds the level-select screen from the level manager's list. OnStart copies the levels and
 * collects their area names once, and SpawnLevels then replaces the tiles with those of the
 * current area, or with one per level when the area system is off. SelectArea moves currAreaIndex
 * and goes through SpawnLevels again, which also refreshes the buttons. The tiles on show are
 * tracked in instantiatedItems, the list that the next rebuild destroys.
 */
#include "casualkit/level/LevelSelectController.h"

#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/LevelItemController.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {

namespace {
constexpr const char* kAllLevelsHeader = "Select Level";
}  // namespace

void LevelSelectController::OnStart() {
    levelManager = LevelManager::Instance();
    const LevelManager* manager = levelManager.Get();
    if (manager == nullptr) {
        Log::Error("LevelSelectController: no level manager for {0}", Name());
        return;
    }
    levels.clear();
    areas.clear();
    for (const LevelData* level : manager->Levels()) {
        // Copies the record, so later changes to the manager's list do not reach this screen.
        levels.push_back(*level);
        // Keeps the first appearance of each name: levels in areas "A", "B", "A" give areas "A",
        // "B". That order is the one SelectArea steps through.
        if (std::find(areas.begin(), areas.end(), level->Area()) == areas.end()) {
            areas.push_back(level->Area());
        }
    }
    SpawnLevels();
}

void LevelSelectController::SpawnLevels() {
    for (const Ref<SceneObject>& item : instantiatedItems) {
        // A tile that was already destroyed elsewhere resolves to null and is skipped.
        if (SceneObject* object = item.Get()) {
            GetEngine().Destroy(*object);
        }
    }
    instantiatedItems.clear();
    const LevelManager* manager = levelManager.Get();
    if (manager != nullptr && manager->UseAreaSystem()) {
        // With no areas, or an index set outside their range, no tile is spawned and the header
        // keeps its text.
        if (currAreaIndex >= 0 && currAreaIndex < static_cast<int>(areas.size())) {
            const std::string& area = areas[static_cast<std::size_t>(currAreaIndex)];
            for (const LevelData& level : levels) {
                // Matching by name means that the levels of one area need not be next to each
                // other in the list.
                if (level.Area() == area) {
                    SpawnLevelItem(level);
                }
            }
            if (Text* header = headerText.Get()) {
                header->SetText(area);
            }
        }
    } else {
        for (const LevelData& level : levels) {
            SpawnLevelItem(level);
        }
        if (Text* header = headerText.Get()) {
            header->SetText(kAllLevelsHeader);
        }
    }
    // Comes after both branches, so the buttons also follow currAreaIndex when every level is
    // shown at once.
    DisableTransitionButton();
}

void LevelSelectController::SelectArea(bool isIncrement) {
    currAreaIndex += isIncrement ? 1 : -1;
    const int last = static_cast<int>(areas.size()) - 1;
    // The upper limit has to be applied before the lower one. Without areas, last is -1: this step
    // sets the index to -1 and the next lifts it to 0, whereas the other order would leave -1.
    // With three areas, stepping on from 2 gives 3 and comes back to 2.
    if (currAreaIndex >= last) {
        currAreaIndex = last;
    }
    if (currAreaIndex <= 0) {
        currAreaIndex = 0;
    }
    // Rebuilds even when the index was held at an end, which also brings the locks up to date,
    // since each new tile works out its own.
    SpawnLevels();
}

void LevelSelectController::SpawnLevelItem(const LevelData& data) {
    Transform* area = levelItemArea.Get();
    if (!levelItemTemplate || area == nullptr) {
        Log::Error(
            "LevelSelectController: {0} needs a levelItemTemplate and a levelItemArea to show level {1}",
            Name(), data.id);
        return;
    }
    SceneObject* tile = Instantiate(levelItemTemplate, area);
    if (tile == nullptr) {
        return;
    }
    LevelItemController* item = tile->GetComponent<LevelItemController>();
    if (item == nullptr) {
        Log::Error("LevelSelectController: the levelItemTemplate {0} of {1} has no LevelItemController",
                   levelItemTemplate->Name(), Name());
        // The tile is already in the scene but not yet in instantiatedItems, so a later rebuild
        // would never remove it.
        GetEngine().Destroy(*tile);
        return;
    }
    item->Initialize(data);
    // Recorded only once the tile is set up; from here on SpawnLevels is responsible for
    // destroying it.
    instantiatedItems.emplace_back(*tile);
}

// With three areas, index 0 allows only next, 1 allows both and 2 only previous. With one area or
// none, both are off. The cast to int matters for none: 0 < -1 is false, while an unsigned size
// minus 1 would wrap and enable next.
void LevelSelectController::DisableTransitionButton() {
    if (Button* next = nextBtn.Get()) {
        next->SetInteractable(currAreaIndex < static_cast<int>(areas.size()) - 1);
    }
    if (Button* previous = prevBtn.Get()) {
        previous->SetInteractable(currAreaIndex > 0);
    }
}

void LevelSelectController::Describe(TypeBuilder<LevelSelectController>& type) {
    type.Doc("The level-select screen: a tile per level, one area at a time with the area system.");
    type.Field("levelItemTemplate", &LevelSelectController::levelItemTemplate)
        .Doc("The tile; its root carries a LevelItemController.");
    type.Field("nextBtn", &LevelSelectController::nextBtn)
        .Doc("Shows the next area; pressable only before the last area. Optional.");
    type.Field("prevBtn", &LevelSelectController::prevBtn)
        .Doc("Shows the previous area; pressable only after the first area. Optional.");
    type.Field("levelItemArea", &LevelSelectController::levelItemArea).Doc("The parent of the tiles.");
    type.Field("headerText", &LevelSelectController::headerText)
        .Doc("Shows the area's name, or \"Select Level\" without the area system. Optional.");
    type.Field("currAreaIndex", &LevelSelectController::currAreaIndex).Doc("The area shown. Default 0.");
    type.Field("areas", &LevelSelectController::areas)
        .Doc("The distinct areas of the levels in order of first appearance, taken when first started.");
    type.Field("levels", &LevelSelectController::levels)
        .Doc("The level manager's levels, taken when first started.");
    type.Field("instantiatedItems", &LevelSelectController::instantiatedItems).Doc("The tiles shown.");
    type.Field("levelManager", &LevelSelectController::levelManager).Doc("Taken when first started.");
    type.Operation("SpawnLevels", &LevelSelectController::SpawnLevels);
    type.Operation("SelectArea", &LevelSelectController::SelectArea);
    type.Operation("DisableTransitionButton", &LevelSelectController::DisableTransitionButton);
}

}  // namespace ck
