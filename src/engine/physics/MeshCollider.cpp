/*
 * Stores the mesh of a mesh collider, derives its local box from the vertices and describes its
 * one designer field.
 */
#include "casualkit/engine/physics/MeshCollider.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> triangles) {
    m_vertices = std::move(vertices);
    m_triangles = std::move(triangles);
    ++m_meshVersion;
}

Bounds MeshCollider::LocalBounds() const {
    if (m_vertices.empty()) {
        return {};
    }
    // Starting at a real vertex keeps the origin out of the box: vertices at x 4 and 6 give centre
    // 5 and extent 1.
    Bounds bounds{m_vertices.front(), Vec3(0)};
    for (const Vec3& v : m_vertices) {
        bounds.Encapsulate(v);
    }
    return bounds;
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>().Doc("A collider made from a triangle mesh (its convex hull on a body).");
    type.Field("convex", &MeshCollider::convex)
        .Doc("Use the convex hull of the vertices even as static geometry. Default false.");
}

}  // namespace ck
