#pragma once

#include "casualkit/engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace ck::viewer {

/// One vertex of a mesh: position, normal and texture coordinate, in the mesh's own space.
struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
};

/// Triangles of a mesh on the processor side: what a GpuMesh uploads. Triangles wind
/// counter-clockwise seen from outside (right-handed), which the renderer accounts for. The shapes
/// below are the colliders' (a mesh file's geometry takes the same form).
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// A cube of side 1 around the origin.
    static MeshGeometry Box();
    /// A sphere of radius 1 around the origin.
    static MeshGeometry Sphere();
    /// A capsule of radius 1 along Y: a cylinder from y = -halfLength to +halfLength with half-sphere
    /// ends.
    static MeshGeometry Capsule(float halfLength);
    /// The square from (0, 0) to (1, 1) in the XY plane, facing -Z, uv equal to position: a user
    /// interface rectangle or a glyph.
    static MeshGeometry Quad();
};

}  // namespace ck::viewer
