#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/render/MeshRenderer.h"

#include <vector>

namespace ck {

class Transform;

/// A mesh renderer whose mesh follows a skeleton: the bones are the transforms that bend it (in the
/// mesh's bone order). Nothing is skinned yet: the mesh shows as a plain mesh renderer shows it, and
/// the bones are kept for look swaps and ragdolls that move them.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    // Designer fields: documented in Describe (SkinnedMeshRenderer.cpp).
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);
};

}  // namespace ck
