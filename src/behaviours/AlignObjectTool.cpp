/*
 * Copies a target's world coordinates, plus an offset, onto a list of objects for the axes
 * switched on. Alignment happens only when AlignToTarget is called, which is also offered as an
 * operation to the data layer. Positions are read live, so nothing is remembered between calls.
 */
#include "casualkit/behaviours/AlignObjectTool.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

#include <array>

namespace ck {

void AlignObjectTool::AlignToTarget() {
    if (objectsToAlign.empty()) {
        Log::Error("AlignObjTool: objectsToAlign of {0} is empty", Name());
        return;
    }
    // Puts the three switches in x, y, z order so that one index serves the switch, the position
    // and the offset.
    const std::array<bool, 3> selected{alignX, alignY, alignZ};
    for (const Ref<SceneObject>& ref : objectsToAlign) {
        SceneObject* object = ref.Get();
        if (object == nullptr) {
            continue;
        }
        Transform& transform = object->GetTransform();
        Vec3 position = transform.Position();
        for (int axis = 0; axis < 3; ++axis) {
            if (selected[static_cast<std::size_t>(axis)]) {
                // Read per axis: a missing target is reported for each coordinate it would have given.
                position[axis] = GetTargetPosition()[axis] + alignOffset[axis];
            }
        }
        transform.SetPosition(position);
    }
}

// Always returns a usable position, so AlignToTarget needs no missing-target case. The fallback
// logs on every call: two objects on two axes give four errors.
Vec3 AlignObjectTool::GetTargetPosition() const {
    if (const SceneObject* target = alignTarget.Get()) {
        return target->GetTransform().Position();
    }
    Log::Error("AlignObjTool: No align target set, using this object");
    return GetObject().GetTransform().Position();
}

void AlignObjectTool::Describe(TypeBuilder<AlignObjectTool>& type) {
    type.Doc("Lines objects up with a target on the chosen world axes.");
    type.Field("alignTarget", &AlignObjectTool::alignTarget)
        .Doc("The object to line up with; without one this object's position is used (an error).");
    type.Field("objectsToAlign", &AlignObjectTool::objectsToAlign)
        .Doc("The objects moved, in order; gone ones are skipped. Empty is an error.");
    type.Field("alignX", &AlignObjectTool::alignX).Doc("Take the target's X. Default off.");
    type.Field("alignY", &AlignObjectTool::alignY).Doc("Take the target's Y. Default off.");
    type.Field("alignZ", &AlignObjectTool::alignZ).Doc("Take the target's Z. Default off.");
    type.Field("alignOffset", &AlignObjectTool::alignOffset)
        .Doc("World units added to the target's coordinate on each selected axis. Default (0, 0, 0).");
    type.Operation("AlignToTarget", &AlignObjectTool::AlignToTarget);
}

}  // namespace ck
