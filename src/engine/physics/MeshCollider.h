#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace ck {

/// A collider made from a triangle mesh. On a body, or as a trigger, it is the convex hull of the
/// vertices; as static geometry it is the exact triangle mesh unless `convex` is set.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderShape::Mesh) {}

    // Designer fields: documented in Describe (MeshCollider.cpp).
    bool convex = false;

    /// Sets the mesh: vertex positions in the object's space and three vertex indices per triangle.
    void SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> triangles);
    const std::vector<Vec3>& Vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& Triangles() const { return m_triangles; }
    /// Grows with every SetMesh.
    std::uint32_t MeshVersion() const { return m_meshVersion; }

    static void Describe(TypeBuilder<MeshCollider>& type);

protected:
    Bounds LocalBounds() const override;

private:
    std::vector<Vec3> m_vertices;
    std::vector<std::uint32_t> m_triangles;
    std::uint32_t m_meshVersion = 0;
};

}  // namespace ck
