#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class BoxCollider;
class MeshRenderer;

/// Fits the object's box collider to its mesh: a level tool for pieces whose collider should follow
/// the model they show.
class SetColliderSize : public Component {
public:
    // Designer fields: documented in Describe (SetColliderSize.cpp).
    Vec3 sizeOffset{0};
    /// The object's box collider and mesh renderer, found by SetColliderSizeToRenderer.
    Ref<BoxCollider> objCollider;
    Ref<MeshRenderer> objRender;

    /// The collider's centre becomes the object's origin and its size the smallest box holding the
    /// origin and the mesh's bounds, plus `sizeOffset` in world units (divided by the local scale).
    void SetColliderSizeToRenderer();

    static void Describe(TypeBuilder<SetColliderSize>& type);
};

}  // namespace ck
