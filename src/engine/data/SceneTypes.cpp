/*
 * Describes SceneObject to the type registry under a fixed name and offers its SetActive as an
 * operation, which is what lets a wired listener switch an object on or off.
 */
#include "casualkit/engine/data/SceneTypes.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {

void RegisterSceneTypes(TypeRegistry& registry) {
    registry.Add<SceneObject>([](TypeBuilder<SceneObject>& type) {
        type.Name("SceneObject")
            .Doc("A scene object: wired listeners whose target is an object path call these.");
        type.Operation("SetActive", &SceneObject::SetActive,
                       "Activates (true) or deactivates (false) the object.");
    });
}

}  // namespace ck
