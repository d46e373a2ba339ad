/*
 * Sizes an object's box collider from the bounds of its mesh, on request and not every frame. The
 * call looks up both components afresh, grows a box from the origin over the mesh bounds, then
 * writes the collider's centre and size. A later change of mesh, scale or sizeOffset has no effect
 * until it is called again.
 */
#include "casualkit/behaviours/SetColliderSize.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/render/Mesh.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

namespace ck {

void SetColliderSize::SetColliderSizeToRenderer() {
    SceneObject& object = GetObject();
    objCollider = object.GetComponent<BoxCollider>();
    objRender = object.GetComponent<MeshRenderer>();
    BoxCollider* collider = objCollider.Get();
    const MeshRenderer* renderer = objRender.Get();
    // The checks come before any write to the collider, so a failed call leaves its centre and
    // size as they were.
    if (collider == nullptr || renderer == nullptr || renderer->mesh == nullptr) {
        Log::Error("SetColliderSize: {0} needs a BoxCollider and a MeshRenderer with a mesh", Name());
        return;
    }
    Bounds box;  // starts as the origin itself
    const Bounds& mesh = renderer->mesh->GetBounds();
    box.Encapsulate(mesh.Min());
    box.Encapsulate(mesh.Max());
    // The offset is in world units; an axis scaled to nothing takes none of it (no infinite size).
    const Vec3 scale = object.GetTransform().LocalScale();
    Vec3 offset{0};
    for (int axis = 0; axis < 3; ++axis) {
        // The collider's size is in local units and gets multiplied by the scale, so the offset is
        // divided by it first: 0.5 at a scale of 2 is stored as 0.25.
        offset[axis] = scale[axis] != 0.f ? sizeOffset[axis] / scale[axis] : 0.f;
    }
    collider->center = Vec3(0);
    collider->size = box.Size() + offset;
}

void SetColliderSize::Describe(TypeBuilder<SetColliderSize>& type) {
    type.Doc(
        "Fits the object's BoxCollider to the mesh of its MeshRenderer when SetColliderSizeToRenderer is "
        "called: centred on the object's origin, holding the origin and the mesh's bounds.");
    type.Field("sizeOffset", &SetColliderSize::sizeOffset)
        .Unit("m")
        .Doc("Added to the fitted size, in world units (divided by the object's local scale). Default 0.");
    type.Operation("SetColliderSizeToRenderer", &SetColliderSize::SetColliderSizeToRenderer);
}

}  // namespace ck
