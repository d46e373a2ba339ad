/*
 * Loads meshes through the glTF reader and derives data from their public vertex and index lists.
 * Nothing here watches those lists: after code edits them, it must call RecalculateBounds and
 * RecalculateNormals itself to bring the box and normals up to date. IsValid checks the rules that
 * code indexing the lists relies on.
 */
#include "casualkit/engine/render/Mesh.h"

#include "casualkit/engine/render/GltfMeshReader.h"

namespace ck {

std::shared_ptr<Mesh> Mesh::Load(const std::filesystem::path& file, const std::string& assetPath,
                                 Diagnostics& diagnostics) {
    // Problems are reported under the asset path; a file loaded without one is named by its path
    // on disk.
    const std::string source = assetPath.empty() ? file.string() : assetPath;
    std::shared_ptr<Mesh> mesh = GltfMeshReader::Read(file, source, diagnostics);
    if (mesh) {
        mesh->SetName(file.stem().string());
        mesh->SetAssetPath(assetPath);
    }
    return mesh;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        m_bounds = {};
        return;
    }
    // Starting from a real position keeps the origin out of the box when the mesh lies away from
    // it.
    Vec3 min = positions.front();
    Vec3 max = positions.front();
    for (const Vec3& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    m_bounds = Bounds::FromMinMax(min, max);
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(positions.size(), Vec3(0));
    for (const std::vector<std::uint32_t>& indices : subMeshes) {
        // Written as i + 2 < size because size - 2 would wrap round for an empty list. One or two
        // left-over indices are skipped.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::uint32_t a = indices[i];
            const std::uint32_t b = indices[i + 1];
            const std::uint32_t c = indices[i + 2];
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
                continue;  // a broken list is IsValid's to report; the rest still gets its normals
            }
            // The cross product's length is twice the triangle's area: the weight comes for free.
            const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
            // Triangles of area 1 and 3 add vectors of length 2 and 6, so the larger one pulls the
            // shared normal three times as hard.
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    normals.resize(positions.size());
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const float length = glm::length(sums[i]);
        // The test avoids dividing by zero where no triangle contributed or the contributions
        // cancelled out.
        normals[i] = length > 0 ? sums[i] / length : Vec3(0, 1, 0);
    }
}

std::size_t Mesh::TriangleCount() const {
    std::size_t count = 0;
    for (const std::vector<std::uint32_t>& indices : subMeshes) {
        count += indices.size() / 3;
    }
    return count;
}

bool Mesh::IsValid() const {
    const std::size_t n = positions.size();
    if ((!normals.empty() && normals.size() != n) || (!uvs.empty() && uvs.size() != n) ||
        (!colors.empty() && colors.size() != n)) {
        return false;
    }
    for (const std::vector<std::uint32_t>& indices : subMeshes) {
        if (indices.size() % 3 != 0) {
            return false;
        }
        for (const std::uint32_t index : indices) {
            if (index >= n) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace ck
