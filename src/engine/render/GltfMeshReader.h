#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace ck {

class Diagnostics;
class Mesh;

/// Reads glTF 2.0 files (".gltf" with embedded or neighbouring buffers, ".glb") into one Mesh: the
/// triangle primitives of the meshes that the default scene's nodes place (or, in a file without
/// scenes, of every mesh), in node order, each a sub-mesh, with the nodes' transforms applied.
///
/// glTF is right-handed and the kit's world left-handed (+X right, +Y up, +Z forward), so X is
/// mirrored on the way in and each triangle turned round to stay front-facing: an asset that faces
/// +Z in its file faces +Z in the world. Positions, normals, the first UV set and the first colour
/// set are read (floats or normalised integers); missing normals are computed. Images, materials,
/// skins and animations in the file are not read.
class GltfMeshReader {
public:
    /// The mesh, or null with every problem in `diagnostics` under `source` (the file's name there),
    /// at the place in the file: "meshes[0].primitives[1]", "accessors[2]".
    static std::shared_ptr<Mesh> Read(const std::filesystem::path& file, const std::string& source,
                                      Diagnostics& diagnostics);
};

}  // namespace ck
