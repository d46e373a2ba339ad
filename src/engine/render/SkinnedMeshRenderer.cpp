/*
 * Describes the two fields a skinned renderer adds to MeshRenderer; its bounds are inherited,
 * worked out from the mesh and the object's own transform without reading the bones.
 */
#include "casualkit/engine/render/SkinnedMeshRenderer.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<MeshRenderer>().Doc("A mesh renderer with the bones (transforms) that bend its shared mesh.");
    type.Field("bones", &SkinnedMeshRenderer::bones)
        .Doc("The transforms that move the mesh, in the mesh's bone order. Default none.");
    type.Field("rootBone", &SkinnedMeshRenderer::rootBone).Doc("The skeleton's top transform; optional.");
}

}  // namespace ck
