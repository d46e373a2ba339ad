/*
 * Gives a mesh component its bounds: the world box is the local box passed through the base
 * class's ToWorld, so a renderer without a mesh still yields a box of no size at its object's
 * position.
 */
#include "casualkit/engine/render/MeshRenderer.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Mesh.h"

namespace ck {

Bounds MeshRenderer::LocalBounds() const {
    return mesh ? mesh->GetBounds() : Bounds{};
}

Bounds MeshRenderer::WorldBounds() const {
    return ToWorld(LocalBounds());
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Base<Renderer>().Doc("Shows a mesh on its object, one material per sub-mesh.");
    type.Field("mesh", &MeshRenderer::mesh)
        .Doc(
            "The mesh: a glTF file under the game folder (assets/meshes/ramp.glb) or a built-in shape "
            "(builtin:cube, builtin:sphere, builtin:capsule, builtin:cylinder, builtin:plane, "
            "builtin:quad). Default none.");
}

}  // namespace ck
