/*
 * Looks up the current world position of a reference object, so that a mover entering the aligner
 * can copy one coordinate from it; the axis is stored here but applied by the mover.
 */
#include "casualkit/behaviours/ObjectReferenceAlign.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

std::optional<Vec3> ObjectReferenceAlign::AlignPosition() const {
    if (const SceneObject* reference = refObject.Get()) {
        return reference->GetTransform().Position();
    }
    // Not treated as an error: ObjectMoveToRotation then drops the aligner without taking a line
    // from it.
    return std::nullopt;
}

void ObjectReferenceAlign::Describe(TypeBuilder<ObjectReferenceAlign>& type) {
    type.Doc("On an aligner volume: lines up a mover that enters it with a reference object on one axis.");
    type.Field("axisToAlign", &ObjectReferenceAlign::axisToAlign)
        .Doc("The axis lined up: alignX or alignZ; alignY lines up nothing. Default alignX.");
    type.Field("refObject", &ObjectReferenceAlign::refObject)
        .Doc("The object whose world position the mover is lined up with. Without it nothing is lined up.");
}

}  // namespace ck
