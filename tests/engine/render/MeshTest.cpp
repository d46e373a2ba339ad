#include "casualkit/engine/render/Mesh.h"
#include "casualkit/engine/render/MeshPrimitives.h"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

struct PrimitiveCase {
    const char* name;
    std::size_t vertices;
    std::size_t triangles;
    Vec3 min;
    Vec3 max;
    // Normals point away from the segment of the Y axis from -axisHalf to +axisHalf (a point for
    // round shapes), or, for flat shapes, all along `facing`.
    float axisHalf;
    Vec3 facing;
};

// Sizes match the colliders of the same shape: a unit box, spheres and capsules of radius 0.5.
const PrimitiveCase kPrimitives[] = {
    {"cube", 24, 12, Vec3(-0.5f), Vec3(0.5f), 0, Vec3(0)},
    {"sphere", 425, 720, Vec3(-0.5f), Vec3(0.5f), 0, Vec3(0)},
    {"capsule", 450, 768, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 0.5f, Vec3(0)},
    {"cylinder", 102, 96, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 0.9f, Vec3(0)},
    {"plane", 121, 200, {-5, 0, -5}, {5, 0, 5}, 0, {0, 1, 0}},
    {"quad", 4, 2, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0, {0, 0, -1}},
};

void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(MeshPrimitives, EachShapeHasItsSizeAndUnitNormalsFacingOut) {
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<const Mesh> mesh = MeshPrimitives::Builtin(c.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->IsValid());
        EXPECT_EQ(mesh->VertexCount(), c.vertices);
        EXPECT_EQ(mesh->TriangleCount(), c.triangles);
        EXPECT_EQ(mesh->uvs.size(), c.vertices);
        EXPECT_EQ(mesh->AssetPath(), std::string("builtin:") + c.name);
        ExpectNear(mesh->GetBounds().Min(), c.min, "bounds min");
        ExpectNear(mesh->GetBounds().Max(), c.max, "bounds max");
        for (std::size_t i = 0; i < mesh->VertexCount(); ++i) {
            const Vec3 p = mesh->positions[i];
            const Vec3 n = mesh->normals[i];
            ASSERT_NEAR(glm::length(n), 1.f, 1e-5f) << "vertex " << i;
            if (c.facing != Vec3(0)) {
                ASSERT_NEAR(glm::dot(n, c.facing), 1.f, 1e-6f) << "vertex " << i;
            } else {
                const Vec3 axis(0, std::clamp(p.y, -c.axisHalf, c.axisHalf), 0);
                ASSERT_GT(glm::dot(n, p - axis), 0.f) << "vertex " << i;
            }
        }
        // Every triangle is wound so that cross(b - a, c - a) leaves the front, as its normals do.
        for (std::size_t t = 0; t + 2 < mesh->subMeshes[0].size(); t += 3) {
            const std::uint32_t a = mesh->subMeshes[0][t];
            const std::uint32_t b = mesh->subMeshes[0][t + 1];
            const std::uint32_t d = mesh->subMeshes[0][t + 2];
            const Vec3 face =
                glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[d] - mesh->positions[a]);
            ASSERT_GT(glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[d]), 0.f)
                << "triangle " << t / 3;
        }
    }
}

TEST(MeshPrimitives, BuiltinsAreSharedAndUnknownNamesAreNull) {
    EXPECT_EQ(MeshPrimitives::Builtin("cube"), MeshPrimitives::Builtin("cube"));
    EXPECT_EQ(MeshPrimitives::Builtin("cone"), nullptr);
    EXPECT_EQ(MeshPrimitives::Builtin("builtin:cube"), nullptr);  // the name, without the prefix
    // Make gives a mesh of its own, for code that reshapes it.
    const std::shared_ptr<Mesh> own = MeshPrimitives::Make("cube");
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own.get(), MeshPrimitives::Builtin("cube").get());
    EXPECT_EQ(MeshPrimitives::Names().size(), std::size(kPrimitives));
}

// Two triangles folded at a right angle along the shared edge 0-1, and a vertex no triangle uses.
Mesh FoldedPair() {
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {5, 5, 5}};
    mesh.subMeshes = {{0, 2, 1}, {0, 1, 3}};
    return mesh;
}

TEST(Mesh, RecalculateNormalsAveragesTheTrianglesOfEachVertex) {
    Mesh mesh = FoldedPair();
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals.size(), 5u);
    const float h = std::sqrt(0.5f);
    ExpectNear(mesh.normals[2], {0, 1, 0}, "only the floor triangle");
    ExpectNear(mesh.normals[3], {0, 0, 1}, "only the wall triangle");
    ExpectNear(mesh.normals[0], {0, h, h}, "on the fold: both, equally");
    ExpectNear(mesh.normals[1], {0, h, h}, "on the fold: both, equally");
    ExpectNear(mesh.normals[4], {0, 1, 0}, "used by no triangle");
}

TEST(Mesh, RecalculateNormalsWeighsTrianglesByArea) {
    Mesh mesh;
    // A big floor triangle and a small wall triangle share vertex 0.
    mesh.positions = {{0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {0, 1, 0}, {-1, 0, 0}};
    mesh.subMeshes = {{0, 2, 1}, {0, 4, 3}};
    mesh.RecalculateNormals();
    // Twice the areas: 16 for the floor, 1 for the wall.
    const Vec3 expected = glm::normalize(Vec3(0, 16, 0) + Vec3(0, 0, -1));
    ExpectNear(mesh.normals[0], expected, "area-weighted");
}

TEST(Mesh, RecalculateBoundsHoldsEveryPosition) {
    Mesh mesh = FoldedPair();
    mesh.RecalculateBounds();
    ExpectNear(mesh.GetBounds().Min(), {0, 0, 0}, "min");
    ExpectNear(mesh.GetBounds().Max(), {5, 5, 5}, "max");
    mesh.positions.clear();
    mesh.RecalculateBounds();
    ExpectNear(mesh.GetBounds().center, Vec3(0), "empty: at the origin");
    ExpectNear(mesh.GetBounds().extents, Vec3(0), "empty: no size");
}

TEST(Mesh, IsValidChecksIndicesAndListLengths) {
    struct Case {
        const char* what;
        void (*change)(Mesh&);
        bool valid;
    };
    const Case cases[] = {
        {"as made", [](Mesh&) {}, true},
        {"an index past the vertices", [](Mesh& m) { m.subMeshes[1][2] = 5; }, false},
        {"a list that is no whole triangles", [](Mesh& m) { m.subMeshes[0].push_back(0); }, false},
        {"fewer normals than positions", [](Mesh& m) { m.normals.assign(4, Vec3(0, 1, 0)); }, false},
        {"no normals at all", [](Mesh& m) { m.normals.clear(); }, true},
        {"colours for every vertex", [](Mesh& m) { m.colors.assign(5, Vec4(1)); }, true},
    };
    for (const Case& c : cases) {
        Mesh mesh = FoldedPair();
        mesh.RecalculateNormals();
        c.change(mesh);
        EXPECT_EQ(mesh.IsValid(), c.valid) << c.what;
    }
}

}  // namespace
}  // namespace ck
