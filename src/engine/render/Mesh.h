#pragma once

#include "casualkit/engine/core/Bounds.h"
#include "casualkit/engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Diagnostics;

/// Triangle geometry that mesh renderers show and mesh colliders and slicers read: per-vertex
/// positions, normals, UVs and colours, and one or more sub-meshes, each a list of triangle indices
/// into those vertices (sub-mesh i is drawn with the renderer's material i). Normals, UVs and colours
/// are either empty or as long as the positions.
///
/// Files name a mesh by its path under the game folder ("assets/meshes/ramp.glb", glTF 2.0 as
/// ".gltf" or ".glb") or by a built-in name ("builtin:cube"; MeshPrimitives lists them).
class Mesh {
public:
    Mesh() = default;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Vec4> colors;
    /// Triangle lists, three indices a triangle (a, b, c), wound so that cross(b - a, c - a) points
    /// out of the front face.
    std::vector<std::vector<std::uint32_t>> subMeshes;

    /// Reads a glTF 2.0 file (".gltf" with its buffers, ".glb"): every triangle primitive of the
    /// meshes the default scene's nodes place, in node order and with the nodes' transforms applied,
    /// one sub-mesh each. Normals the file lacks are computed. Null when the file cannot be read or
    /// makes no sense; each problem goes to `diagnostics` with the file's name (`assetPath`, or else
    /// its path) and the place in it ("meshes[0].primitives[1]").
    static std::shared_ptr<Mesh> Load(const std::filesystem::path& file, const std::string& assetPath,
                                      Diagnostics& diagnostics);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// How files name it: its path under the game folder, or "builtin:NAME"; empty for a mesh made
    /// in code.
    const std::string& AssetPath() const { return m_assetPath; }
    void SetAssetPath(std::string path) { m_assetPath = std::move(path); }

    /// The box around the positions, as last computed by RecalculateBounds (Load and the built-in
    /// meshes compute it).
    const Bounds& GetBounds() const { return m_bounds; }
    void SetBounds(const Bounds& bounds) { m_bounds = bounds; }
    /// Bounds = the smallest box holding every position (an empty box at the origin when there are
    /// none).
    void RecalculateBounds();
    /// Normals = per vertex, the normalised sum of the normals of the triangles that use it, each
    /// weighted by its area; a vertex no triangle uses (or only degenerate ones) gets (0, 1, 0).
    /// Vertices are not merged: a hard edge stays hard where the mesh has split vertices.
    void RecalculateNormals();

    std::size_t VertexCount() const { return positions.size(); }
    /// Triangles over all sub-meshes.
    std::size_t TriangleCount() const;
    /// True when every index of every sub-mesh names a vertex and every list is whole triangles, and
    /// the per-vertex lists are empty or as long as the positions.
    bool IsValid() const;

private:
    std::string m_name;
    std::string m_assetPath;
    Bounds m_bounds;
};

}  // namespace ck
