/*
 * Asks the track's controller for the next piece when the player leaves this trigger, and builds
 * level labels and ids through the controller's static helpers. The controller is looked up once
 * in OnStart; without one, exits do nothing.
 */
#include "casualkit/level/SceneLevelTrigger.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/level/SceneLevelController.h"

namespace ck {

void SceneLevelTrigger::OnStart() {
    sceneLevelController = GetEngine().FindFirstOfType<SceneLevelController>();
}

void SceneLevelTrigger::OnTriggerExit(Collider& other) {
    SceneLevelController* controller = sceneLevelController.Get();
    if (!other.CompareTag("Player") || controller == nullptr || hasActivated) {
        return;
    }
    // Set whatever SpawnLevel does, so an exit during the controller's cooldown uses the trigger
    // up too.
    hasActivated = true;
    controller->SpawnLevel();
}

std::string SceneLevelTrigger::GetLevel() const {
    return SceneLevelController::GetLevel();
}

std::string SceneLevelTrigger::GetAreaId(std::string_view levelId) const {
    // Without a levelId the parent's name is cleaned instead; an object with no parent yields an
    // empty id.
    if (!levelId.empty()) {
        return SceneLevelController::GetLevelId(levelId);
    }
    const Transform* parent = GetTransform().Parent();
    return SceneLevelController::GetLevelId(parent != nullptr ? parent->GetObject().Name() : std::string());
}

void SceneLevelTrigger::Describe(TypeBuilder<SceneLevelTrigger>& type) {
    type.Doc("Trigger volume of a track piece: the player leaving it spawns the next piece, once.");
    type.Field("hasActivated", &SceneLevelTrigger::hasActivated).Doc("The trigger has fired.");
}

}  // namespace ck
