/*
 * Stores the object's world position once, in its creation hook.
 */
#include "casualkit/behaviours/ObjectAlignToReference.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void ObjectAlignToReference::OnCreate() {
    // Replaces any value `targetPos` was given before. Being a world position, it doesn't follow a
    // parent that moves afterwards.
    targetPos = GetObject().GetTransform().Position();
}

void ObjectAlignToReference::Describe(TypeBuilder<ObjectAlignToReference>& type) {
    type.Doc("Records the world position its object starts at.");
    type.Field("alignTime", &ObjectAlignToReference::alignTime)
        .Unit("s")
        .Min(0)
        .Doc("Seconds an alignment back to the start position takes. Default 1.");
    type.Field("targetPos", &ObjectAlignToReference::targetPos)
        .Doc("Set at first activation: the object's world position then.");
}

}  // namespace ck
