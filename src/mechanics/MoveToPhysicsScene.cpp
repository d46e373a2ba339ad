/*
 * Duplicates a list of objects into a separate scene found by name. The work happens once, at
 * start: the scene is looked up, its handle is stored, and each source is instantiated and then
 * moved over. Nothing here keeps a copy in step with its source afterwards.
 */
#include "casualkit/mechanics/MoveToPhysicsScene.h"

#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/Scene.h"
#include "casualkit/engine/scene/SceneManager.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

#include <string_view>

namespace ck {
namespace {

constexpr std::string_view kSimulatorScene = "Simulator";

}  // namespace

void MoveToPhysicsScene::OnStart() {
    SceneManager& scenes = GetEngine().Scenes();
    // The lookup is not repeated, so the scene has to be loaded before this component starts.
    Scene* simulator = scenes.Find(kSimulatorScene);
    if (simulator == nullptr) {
        Log::Warning("MoveToPhysicsScene on {0}: no scene named \"{1}\" is loaded; nothing is copied",
                     GetObject().Path(), kSimulatorScene);
        return;
    }
    simScene = simulator->Handle();
    for (const Ref<SceneObject>& entry : toBeDuped) {
        const SceneObject* source = entry.Get();
        // An empty entry is skipped without a message, and the rest of the list is still copied.
        if (source == nullptr) {
            continue;
        }
        const Transform& placement = source->GetTransform();
        // The copy has to exist before it can be moved, and a failed instantiation is passed over.
        if (SceneObject* copy = Instantiate(*source, placement.Position(), placement.Rotation())) {
            scenes.MoveObjectToScene(*copy, *simulator);
        }
    }
}

void MoveToPhysicsScene::Describe(TypeBuilder<MoveToPhysicsScene>& type) {
    type.Doc("Copies objects into the prediction scene \"Simulator\" when first active.");
    type.Field("toBeDuped", &MoveToPhysicsScene::toBeDuped)
        .Doc("Objects copied, each at its world placement.");
    type.Field("simScene", &MoveToPhysicsScene::simScene)
        .Doc("Handle of the prediction scene; 0 until found.");
}

}  // namespace ck
