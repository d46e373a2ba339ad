#include "casualkit/behaviours/FaceDirectionAlways.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void FaceDirectionAlways::OnPhysicsTick() {
    Transform& transform = GetTransform();
    // Transform::LookAt ignores a point on the object itself, which is what a zero offset gives.
    transform.LookAt(transform.Position() + offset);
}

void FaceDirectionAlways::Describe(TypeBuilder<FaceDirectionAlways>& type) {
    type.Doc("Keeps the object facing a fixed world direction (a sign or a shadow card that never turns).");
    type.Field("offset", &FaceDirectionAlways::offset)
        .Doc(
            "World direction the forward axis points along; zero leaves the rotation alone. Default (0, 200, "
            "-100).");
}

}  // namespace ck
