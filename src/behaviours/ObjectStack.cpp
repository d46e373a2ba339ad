/*
 * Computes a position for one object from another's position and both rendered sizes, then moves
 * the first there. The two-object form stores its arguments in the designer fields and runs the
 * plain form, so both share one path and a later plain call reuses the same pair. StackAxis holds
 * the arithmetic for a single axis and touches no state.
 */
#include "casualkit/behaviours/ObjectStack.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

namespace ck {

void ObjectStack::StackObject() {
    SceneObject* base = targetObj.Get();
    SceneObject* placed = objToStack.Get();
    // A missing object is folded into a missing mesh, so the one check below covers all four cases
    // and base and placed can be used freely after it.
    const MeshRenderer* baseMesh = base ? base->GetComponent<MeshRenderer>() : nullptr;
    const MeshRenderer* placedMesh = placed ? placed->GetComponent<MeshRenderer>() : nullptr;
    if (baseMesh == nullptr || placedMesh == nullptr) {
        Log::Error("No mesh!");
        return;
    }
    // Starts from the base's position, so an axis that is not stacked lines the object up with the
    // base instead of keeping the object's own coordinate.
    Vec3 position = base->GetTransform().Position();
    const Vec3 baseSize = baseMesh->WorldBounds().Size();
    const Vec3 placedSize = placedMesh->WorldBounds().Size();
    // The flags are copied into arrays in x, y, z order to match the vector index used in the
    // loop.
    const bool stack[3] = {stackX, stackY, stackZ};
    const bool upward[3] = {upwardX, upwardY, upwardZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (stack[axis]) {
            position[axis] = StackAxis(position[axis], baseSize[axis], placedSize[axis], upward[axis]);
        }
    }
    placed->GetTransform().SetPosition(position);
}

void ObjectStack::StackObject(SceneObject* target, SceneObject* toStack) {
    targetObj = target;
    objToStack = toStack;
    StackObject();
}

// With the base at 3, a base size of 2 and a placed size of 1, upward gives 3 + 1 + 0.5 = 4.5 and
// not upward gives 3 + 1 - 0.5 = 3.5. The base's half is added in both cases.
float ObjectStack::StackAxis(float initPos, float targetBound, float toStackBound, bool isUpward) {
    return initPos + targetBound * 0.5f + toStackBound * 0.5f * (isUpward ? 1.f : -1.f);
}

void ObjectStack::Describe(TypeBuilder<ObjectStack>& type) {
    type.Doc("Places one object against another by their rendered sizes (a crate on a crate).");
    type.Field("targetObj", &ObjectStack::targetObj).Doc("The base; needs a mesh renderer.");
    type.Field("objToStack", &ObjectStack::objToStack).Doc("The object placed; needs a mesh renderer.");
    type.Field("is3d", &ObjectStack::is3d).Doc("Kept for older levels; it has no effect.");
    type.Field("stackX", &ObjectStack::stackX)
        .Doc("Places along X; otherwise X stays the base's. Default off.");
    type.Field("stackY", &ObjectStack::stackY)
        .Doc("Places along Y; otherwise Y stays the base's. Default on.");
    type.Field("stackZ", &ObjectStack::stackZ)
        .Doc("Places along Z; otherwise Z stays the base's. Default off.");
    type.Field("upwardX", &ObjectStack::upwardX)
        .Doc("On X, the placed object's half size is added (on) or taken away (off). Default on.");
    type.Field("upwardY", &ObjectStack::upwardY)
        .Doc(
            "On Y, the placed object's half size is added (on: it sits on top of a base whose pivot is "
            "at its foot) or taken away (off). Default on.");
    type.Field("upwardZ", &ObjectStack::upwardZ)
        .Doc("On Z, the placed object's half size is added (on) or taken away (off). Default on.");
    // The cast picks the overload without arguments, which works on the two designer fields.
    type.Operation("StackObject", static_cast<void (ObjectStack::*)()>(&ObjectStack::StackObject));
}

}  // namespace ck
