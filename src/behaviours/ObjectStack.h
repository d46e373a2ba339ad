#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class SceneObject;

/// Places one object against another by their rendered sizes: on each enabled axis the stacked
/// object's centre goes half of both sizes away from the base's pivot, on the upward or downward side.
/// Both objects need a mesh renderer.
class ObjectStack : public Component {
public:
    // Designer fields: documented in Describe (ObjectStack.cpp).
    Ref<SceneObject> targetObj;
    Ref<SceneObject> objToStack;
    bool is3d = true;
    bool stackX = false;
    bool stackY = true;
    bool stackZ = false;
    bool upwardX = true;
    bool upwardY = true;
    bool upwardZ = true;

    /// Moves objToStack against targetObj; logs "No mesh!" and moves nothing when either lacks a
    /// mesh renderer.
    void StackObject();
    /// Stores the two objects as targetObj and objToStack, then stacks.
    void StackObject(SceneObject* target, SceneObject* toStack);
    /// initPos + targetBound / 2 + toStackBound / 2, the last term negated when not upward.
    static float StackAxis(float initPos, float targetBound, float toStackBound, bool isUpward);

    static void Describe(TypeBuilder<ObjectStack>& type);
};

}  // namespace ck
