/*
 * Fills a type registry with the engine's types: the scene object, described here, then the
 * physics and play service types through their own functions.
 */
#include "engine/EngineTypes.h"

#include "engine/PhysicsDescriptions.h"
#include "engine/PlayServiceTypes.h"
#include "engine/SceneObject.h"
#include "engine/TypeBuilder.h"

namespace ck {
namespace {

void DescribeSceneObject(TypeBuilder<SceneObject>& type) {
    type.Name("SceneObject").Doc("A scene object: wired listeners whose target is an object path call these.");
    type.Operation("SetActive", &SceneObject::SetActive, "Activates (true) or deactivates (false) the object.");
}

}  // namespace

void RegisterEngineTypes(TypeRegistry& registry) {
    // SceneObject's description is passed in as a function, while the components are added with
    // Add<T>() alone.
    registry.Add<SceneObject>(&DescribeSceneObject);
    RegisterPhysicsTypes(registry);
    RegisterPlayServiceTypes(registry);
}

}  // namespace ck
