#pragma once

#include "DrawList.h"
#include "GpuMesh.h"

#include <map>
#include <memory>
#include <vector>

namespace ck {
class Engine;
class Material;
class Mesh;
class SceneObject;
}  // namespace ck

namespace ck::viewer {

/// Turns the game's mesh renderers into draw items: every enabled MeshRenderer (a skinned one shows
/// unbent) on an active object adds one item per sub-mesh, placed by its object, in the colour
/// ("Color") and shading of the material of the same index (white and lit without one). Materials'
/// textures are not drawn. Each mesh goes to the card once, while the game holds it.
class MeshDrawer {
public:
    explicit MeshDrawer(GLuint instanceBuffer);

    /// Adds the scene's mesh renderers to `list`; those on `highlighted` and the objects under it
    /// are drawn lighter.
    void Collect(const Engine& engine, const SceneObject* highlighted, DrawList& list);

    /// The colour and shading a sub-mesh is drawn with; `material` may be null.
    static DrawItem Look(const Material* material);

private:
    struct Uploaded {
        std::weak_ptr<const Mesh> source;
        std::vector<std::unique_ptr<GpuMesh>> subMeshes;
    };
    // The mesh's sub-meshes on the card, uploaded on first use.
    const Uploaded& Upload(const std::shared_ptr<const Mesh>& mesh);

    GLuint m_instanceBuffer;
    std::map<const Mesh*, Uploaded> m_meshes;
};

}  // namespace ck::viewer
