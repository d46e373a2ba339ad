/*
 * Walks the scene's mesh renderers and adds a draw item for each sub-mesh that has indices,
 * uploading meshes to the card the first time they are met. The cache is keyed by mesh address and
 * holds only weak references, so it does not keep a mesh alive. Each Collect first drops expired
 * entries, which deletes OpenGL objects and so needs a current context. Items borrow their GpuMesh
 * from the cache and must not be used after an entry is dropped.
 */
#include "MeshDrawer.h"

#include "SceneDrawer.h"
#include "casualkit/engine/render/Material.h"
#include "casualkit/engine/render/Mesh.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck::viewer {
namespace {

// Each sub-mesh gets a copy of all the mesh's vertices, so its indices stay valid unchanged.
// Normals and uvs may be empty, which leaves MeshVertex's defaults; otherwise they need an entry
// for each position.
MeshGeometry SubMeshGeometry(const Mesh& mesh, std::size_t subMesh) {
    MeshGeometry geometry;
    geometry.vertices.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        MeshVertex& vertex = geometry.vertices[i];
        vertex.position = mesh.positions[i];
        if (!mesh.normals.empty()) {
            vertex.normal = mesh.normals[i];
        }
        if (!mesh.uvs.empty()) {
            vertex.uv = mesh.uvs[i];
        }
    }
    geometry.indices = mesh.subMeshes[subMesh];
    return geometry;
}

// True when `object` is `highlighted` or lies under it: the look of a chosen object is often a
// child of it.
bool IsUnder(const SceneObject& object, const SceneObject* highlighted) {
    if (highlighted == nullptr) {
        return false;
    }
    // The walk starts at the object itself, so the highlighted object counts as under itself.
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (&t->GetObject() == highlighted) {
            return true;
        }
    }
    return false;
}

}  // namespace

MeshDrawer::MeshDrawer(GLuint instanceBuffer) : m_instanceBuffer(instanceBuffer) {}

DrawItem MeshDrawer::Look(const Material* material) {
    DrawItem item;
    if (material == nullptr) {
        return item;
    }
    item.color = material->Color();
    item.shading = material->shading == MaterialShading::Unlit ? Shading::Unlit : Shading::Lit;
    return item;
}

const MeshDrawer::Uploaded& MeshDrawer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    // A first use creates an entry with an empty weak reference, which differs from any non-null
    // mesh and so takes the upload branch too. Identity decides, not contents.
    Uploaded& uploaded = m_meshes[mesh.get()];
    // A mesh freed and another made at the same address is a new mesh.
    if (uploaded.source.lock() != mesh) {
        uploaded.source = mesh;
        uploaded.subMeshes.clear();
        for (std::size_t i = 0; i < mesh->subMeshes.size(); ++i) {
            uploaded.subMeshes.push_back(
                std::make_unique<GpuMesh>(SubMeshGeometry(*mesh, i), m_instanceBuffer));
        }
    }
    return uploaded;
}

void MeshDrawer::Collect(const Engine& engine, const SceneObject* highlighted, DrawList& list) {
    // Meshes the game let go of leave the card.
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        // erase returns the next entry, so the loop header must not advance as well.
        it = it->second.source.expired() ? m_meshes.erase(it) : std::next(it);
    }
    for (const MeshRenderer* renderer : engine.FindAllOfType<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled() || renderer->mesh == nullptr || !renderer->mesh->IsValid()) {
            continue;
        }
        const SceneObject& object = renderer->GetObject();
        const Mat4 transform = object.GetTransform().LocalToWorld();
        const Uploaded& uploaded = Upload(renderer->mesh);
        const bool lighter = IsUnder(object, highlighted);
        for (std::size_t i = 0; i < uploaded.subMeshes.size(); ++i) {
            if (uploaded.subMeshes[i]->IndexCount() == 0) {
                continue;
            }
            // With three sub-meshes and two materials, sub-mesh 2 gets null here and so the
            // default look.
            const Material* material =
                i < renderer->sharedMaterials.size() ? renderer->sharedMaterials[i].get() : nullptr;
            DrawItem item = Look(material);
            item.mesh = uploaded.subMeshes[i].get();
            item.transform = transform;
            if (lighter) {
                item.color = SceneDrawer::Highlighted(item.color);
            }
            list.Add(item);
        }
    }
}

}  // namespace ck::viewer
