/*
 * Builds the basic shapes in code and hands them out by name. Each shape function starts with
 * NewMesh, appends vertices and then triangles through the Add helpers, and ends with Finish,
 * which computes the bounds. Vertices must come first, because AddTriangle reads their positions
 * and normals to choose the winding. Make gives the caller a fresh mesh to change, while Builtin
 * keeps one shared mesh per name behind a lock.
 */
#include "casualkit/engine/render/MeshPrimitives.h"

#include <array>
#include <map>
#include <mutex>

namespace ck {
namespace {

constexpr int kSegments = 24;  // around the Y axis
// Must stay even: the capsule cuts the sphere at ring kRings / 2, which is the equator only for an
// even count.
constexpr int kRings = 16;     // pole to pole on a sphere
constexpr float kRadius = 0.5f;

using Maker = std::shared_ptr<Mesh> (*)();

struct Entry {
    std::string_view name;
    Maker make;
};

// Names() lists these while Make searches kMakers, so a shape has to be added to both, in the same
// order; a name only in this list would be offered and then give null.
constexpr std::array<std::string_view, 6> kNames{"cube", "sphere", "capsule", "cylinder", "plane", "quad"};
const std::array<Entry, 6> kMakers{{{"cube", &MeshPrimitives::Cube},
                                    {"sphere", &MeshPrimitives::Sphere},
                                    {"capsule", &MeshPrimitives::Capsule},
                                    {"cylinder", &MeshPrimitives::Cylinder},
                                    {"plane", &MeshPrimitives::Plane},
                                    {"quad", &MeshPrimitives::Quad}}};

// Appends to the three lists together so that they stay equally long, and returns the new vertex's
// index for use in triangles.
std::uint32_t AddVertex(Mesh& mesh, const Vec3& position, const Vec3& normal, const Vec2& uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Adds triangle (a, b, c), turned so that its face normal agrees with its vertices' normals: the
// shapes below are laid out ring by ring without having to get each winding right by hand.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 face =
        glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    // A negative dot product means the face points against the summed vertex normals; swapping two
    // corners reverses it. The quad's corners run anticlockwise in X and Y, giving a face along +Z
    // against normals of -Z, so its indices 0, 1, 2 are stored as 0, 2, 1.
    if (glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) < 0) {
        std::swap(b, c);
    }
    std::vector<std::uint32_t>& indices = mesh.subMeshes.front();
    indices.insert(indices.end(), {a, b, c});
}

// Two triangles over corners a, b, c, d in order around the quad; a triangle that collapses to a
// line (at a pole) is left out.
void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    const auto flat = [&](std::uint32_t x, std::uint32_t y, std::uint32_t z) {
        const Vec3 face =
            glm::cross(mesh.positions[y] - mesh.positions[x], mesh.positions[z] - mesh.positions[x]);
        // This compares the squared length of the cross product, so the limit is a length of 1e-6,
        // or an area of 5e-7. An exact test for zero could miss the lower pole, where the sine of
        // a rounded pi is tiny but not zero.
        return glm::dot(face, face) < 1e-12f;
    };
    if (!flat(a, b, c)) {
        AddTriangle(mesh, a, b, c);
    }
    if (!flat(a, c, d)) {
        AddTriangle(mesh, a, c, d);
    }
}

std::shared_ptr<Mesh> NewMesh(std::string_view name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::string(name));
    // The single sub-mesh has to exist before AddTriangle, which writes to subMeshes.front().
    mesh->subMeshes.emplace_back();
    return mesh;
}

// Call this after the last vertex is added, since the bounds are not updated as the mesh grows.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
    mesh->RecalculateBounds();
    return mesh;
}

// Rings of kSegments + 1 vertices (the seam is doubled for the UVs) at polar angles from `first` to
// `last` ring of a kRings sphere, moved by `lift` along Y; joined to the ring before them.
void AddRings(Mesh& mesh, int first, int last, float lift, float vTop, float vBottom) {
    // Indices below are counted from here, so rings can be appended to a mesh that already has
    // vertices, as the capsule's lower half is.
    const std::uint32_t start = static_cast<std::uint32_t>(mesh.positions.size());
    for (int ring = first; ring <= last; ++ring) {
        const float theta = math::kPi * static_cast<float>(ring) / kRings;
        // Runs evenly from vTop at `first` to vBottom at `last`: ring 4 of the capsule's upper
        // half (0 to 8, 1 to 0.75) gets 0.875. The two rings must differ, or this divides by zero.
        const float v =
            vTop + (vBottom - vTop) * static_cast<float>(ring - first) / static_cast<float>(last - first);
        // Runs to kSegments inclusive: the last column lies where the first does but has u = 1
        // instead of 0, so the texture does not run backwards across the final segment.
        for (int s = 0; s <= kSegments; ++s) {
            const float phi = 2 * math::kPi * static_cast<float>(s) / kSegments;
            const Vec3 normal(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            AddVertex(mesh, normal * kRadius + Vec3(0, lift, 0), normal,
                      Vec2(static_cast<float>(s) / kSegments, v));
        }
    }
    constexpr std::uint32_t kRow = kSegments + 1;
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(last - first); ++ring) {
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            // On the sphere, ring 1 and segment 0 give a = 25, joined to 50 and 51 on the next
            // ring and 26 beside it.
            const std::uint32_t a = start + ring * kRow + s;
            AddQuad(mesh, a, a + kRow, a + kRow + 1, a + 1);
        }
    }
}

}  // namespace

std::span<const std::string_view> MeshPrimitives::Names() {
    return kNames;
}

std::shared_ptr<Mesh> MeshPrimitives::Make(std::string_view name) {
    for (const Entry& entry : kMakers) {
        if (entry.name == name) {
            std::shared_ptr<Mesh> mesh = entry.make();
            // Only meshes made by name get an asset path, such as "builtin:cube"; calling Cube()
            // directly leaves it empty.
            mesh->SetAssetPath(std::string(kPrefix) + std::string(name));
            return mesh;
        }
    }
    return nullptr;
}

std::shared_ptr<const Mesh> MeshPrimitives::Builtin(std::string_view name) {
    // Built once and shared by every renderer and engine: nothing may change a built-in mesh.
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> made;
    // Held through both the lookup and the making, so that two threads asking for the same new
    // name cannot build it twice or change the map together.
    const std::lock_guard lock(guard);
    if (const auto it = made.find(name); it != made.end()) {
        return it->second;
    }
    std::shared_ptr<const Mesh> mesh = Make(name);
    // Unknown names are not remembered, so the map holds only real shapes.
    if (mesh) {
        made.emplace(std::string(name), mesh);
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshPrimitives::Cube() {
    std::shared_ptr<Mesh> mesh = NewMesh("cube");
    // Per face: its normal n and a side direction u; the other side is v = n x u.
    const std::array<std::pair<Vec3, Vec3>, 6> faces{{{{1, 0, 0}, {0, 0, -1}},
                                                      {{-1, 0, 0}, {0, 0, 1}},
                                                      {{0, 1, 0}, {1, 0, 0}},
                                                      {{0, -1, 0}, {1, 0, 0}},
                                                      {{0, 0, 1}, {1, 0, 0}},
                                                      {{0, 0, -1}, {-1, 0, 0}}}};
    for (const auto& [n, u] : faces) {
        // For the +X face, n = (1, 0, 0) and u = (0, 0, -1) give v = (0, 1, 0), and corner a lands
        // at (0.5, -0.5, 0.5). Each face adds its own four corners, which keeps the normals flat
        // and the edges hard.
        const Vec3 v = glm::cross(n, u);
        const Vec3 centre = n * 0.5f;
        const std::uint32_t a = AddVertex(*mesh, centre - (u + v) * 0.5f, n, {0, 0});
        const std::uint32_t b = AddVertex(*mesh, centre + (u - v) * 0.5f, n, {1, 0});
        const std::uint32_t c = AddVertex(*mesh, centre + (u + v) * 0.5f, n, {1, 1});
        const std::uint32_t d = AddVertex(*mesh, centre - (u - v) * 0.5f, n, {0, 1});
        AddQuad(*mesh, a, b, c, d);
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere() {
    std::shared_ptr<Mesh> mesh = NewMesh("sphere");
    // All 17 rings of 25 vertices make 425. Of the 16 x 24 x 2 = 768 triangles, AddQuad drops 24
    // at each pole, leaving 720.
    AddRings(*mesh, 0, kRings, 0, 1, 0);
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshPrimitives::Capsule() {
    // A sphere cut at its equator, the halves moved apart to 2 from tip to tip; the band between
    // the two equator rings is the straight part, whose radial normals are the equator's.
    std::shared_ptr<Mesh> mesh = NewMesh("capsule");
    // The lift is 0.5, so the tips lie at y = 1 and -1 and the straight band runs from 0.5 down to
    // -0.5.
    constexpr float kLift = 1 - kRadius;
    AddRings(*mesh, 0, kRings / 2, kLift, 1, 0.75f);
    // The upper half ends with its equator ring: 225 vertices less 25 give 200. This must be read
    // before the lower half is added, whose first ring then starts at 225, exactly one row further
    // on.
    const std::uint32_t topEquator = static_cast<std::uint32_t>(mesh->positions.size()) - (kSegments + 1);
    AddRings(*mesh, kRings / 2, kRings, -kLift, 0.25f, 0);
    for (std::uint32_t s = 0; s < kSegments; ++s) {
        const std::uint32_t a = topEquator + s;
        AddQuad(*mesh, a, a + kSegments + 1, a + kSegments + 2, a + 1);
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder() {
    std::shared_ptr<Mesh> mesh = NewMesh("cylinder");
    constexpr float kHalf = 1;
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? kHalf : -kHalf;
        for (int s = 0; s <= kSegments; ++s) {
            const float phi = 2 * math::kPi * static_cast<float>(s) / kSegments;
            const Vec3 normal(std::cos(phi), 0, std::sin(phi));
            AddVertex(*mesh, normal * kRadius + Vec3(0, y, 0), normal,
                      Vec2(static_cast<float>(s) / kSegments, side == 0 ? 1.f : 0.f));
        }
    }
    // Relies on the side rings being the mesh's first vertices: 0 to 24 at the top and 25 to 49 at
    // the bottom.
    for (std::uint32_t s = 0; s < kSegments; ++s) {
        AddQuad(*mesh, s, s + kSegments + 1, s + kSegments + 2, s + 1);
    }
    for (const float y : {kHalf, -kHalf}) {
        const Vec3 normal(0, y > 0 ? 1.f : -1.f, 0);
        // The caps get vertices of their own, because their normals point along Y while those of
        // the side at the same rim point outwards.
        const std::uint32_t centre = AddVertex(*mesh, Vec3(0, y, 0), normal, {0.5f, 0.5f});
        for (int s = 0; s <= kSegments; ++s) {
            const float phi = 2 * math::kPi * static_cast<float>(s) / kSegments;
            const Vec2 around(std::cos(phi), std::sin(phi));
            // Maps the unit circle from -1..1 to 0..1, so the cap shows a disc cut from the middle
            // of the texture.
            AddVertex(*mesh, Vec3(around.x * kRadius, y, around.y * kRadius), normal, around * 0.5f + 0.5f);
        }
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            // A fan around the centre, whose rim starts at centre + 1. The same order serves both
            // caps because AddTriangle turns whichever faces the wrong way.
            AddTriangle(*mesh, centre, centre + 1 + s, centre + 2 + s);
        }
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshPrimitives::Plane() {
    std::shared_ptr<Mesh> mesh = NewMesh("plane");
    constexpr int kCells = 10;
    constexpr float kSize = 10;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            const Vec2 uv(static_cast<float>(x) / kCells, static_cast<float>(z) / kCells);
            // The UV doubles as the grid position: x = 3 gives u = 0.3 and a world X of -2, so
            // cells are 1 wide.
            AddVertex(*mesh, Vec3((uv.x - 0.5f) * kSize, 0, (uv.y - 0.5f) * kSize), {0, 1, 0}, uv);
        }
    }
    constexpr std::uint32_t kRow = kCells + 1;
    for (std::uint32_t z = 0; z < kCells; ++z) {
        for (std::uint32_t x = 0; x < kCells; ++x) {
            // Rows hold 11 vertices, so the cell at x = 2, z = 1 has a = 13 and the corners 13,
            // 14, 25 and 24.
            const std::uint32_t a = z * kRow + x;
            AddQuad(*mesh, a, a + 1, a + kRow + 1, a + kRow);
        }
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshPrimitives::Quad() {
    std::shared_ptr<Mesh> mesh = NewMesh("quad");
    const Vec3 n(0, 0, -1);
    const std::uint32_t a = AddVertex(*mesh, {-0.5f, -0.5f, 0}, n, {0, 0});
    const std::uint32_t b = AddVertex(*mesh, {0.5f, -0.5f, 0}, n, {1, 0});
    const std::uint32_t c = AddVertex(*mesh, {0.5f, 0.5f, 0}, n, {1, 1});
    const std::uint32_t d = AddVertex(*mesh, {-0.5f, 0.5f, 0}, n, {0, 1});
    AddQuad(*mesh, a, b, c, d);
    return Finish(mesh);
}

}  // namespace ck
