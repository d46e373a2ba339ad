/*
 * Loads small glTF files through Mesh::Load and checks the resulting geometry, or the report line
 * when a file is broken. The good files are fixtures; the broken ones are an empty text, a
 * shortened binary, or the triangle fixture's text with one snippet swapped, each written to a
 * temporary folder before loading. A load takes two paths: the real file to open, and the asset
 * path that the mesh and the report lines carry. Problems go to a Diagnostics made afresh for each
 * load, so entries never mix between loads.
 */
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/render/Mesh.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ck {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(CK_FIXTURES_DIR) / "render";

void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// One entry per line, for streaming into assertion messages, so that a failed load also prints its
// reason.
std::string Report(const Diagnostics& diagnostics) {
    std::string out;
    for (const Diagnostic& d : diagnostics.Entries()) {
        out += d.ToString() + "\n";
    }
    return out;
}

// Every triangle's face, by the kit's winding rule, agrees with its vertices' normals.
void ExpectFrontFacesAgreeWithNormals(const Mesh& mesh) {
    for (const std::vector<std::uint32_t>& list : mesh.subMeshes) {
        // The bound stops before an incomplete triple, so a list of 4 indices checks one triangle
        // and is not read past its end.
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const Vec3& a = mesh.positions[list[t]];
            const Vec3 face = glm::cross(mesh.positions[list[t + 1]] - a, mesh.positions[list[t + 2]] - a);
            // Only the first corner's normal is compared. A triangle without area has a zero cross
            // product and fails too, since 0 is not greater than 0.
            EXPECT_GT(glm::dot(face, mesh.normals[list[t]]), 0.f) << "triangle " << t / 3;
        }
    }
}

TEST(GltfMeshReader, ReadsATriangleFromATextFileWithAnEmbeddedBuffer) {
    Diagnostics problems;
    const std::shared_ptr<Mesh> mesh =
        Mesh::Load(kFixtures / "triangle.gltf", "assets/meshes/triangle.gltf", problems);
    // Must be an ASSERT: the lines below dereference the mesh.
    ASSERT_NE(mesh, nullptr) << Report(problems);
    EXPECT_EQ(problems.Entries().size(), 0u) << Report(problems);
    EXPECT_EQ(mesh->Name(), "triangle");
    EXPECT_EQ(mesh->AssetPath(), "assets/meshes/triangle.gltf");
    ASSERT_EQ(mesh->VertexCount(), 3u);
    ASSERT_EQ(mesh->subMeshes.size(), 1u);
    EXPECT_EQ(mesh->TriangleCount(), 1u);
    // glTF's +X is mirrored into the kit's left-handed world; Y and Z stay.
    ExpectNear(mesh->positions[1], {-1, 0, 0}, "mirrored X");
    ExpectNear(mesh->positions[2], {0, 1, 0}, "Y stays");
    // The file has no normals: they are computed, and face +Z as the triangle does in the file.
    ASSERT_EQ(mesh->normals.size(), 3u);
    for (const Vec3& n : mesh->normals) {
        ExpectNear(n, {0, 0, 1}, "computed normal");
    }
    // Mirroring X alone would flip the face: from a corner at the origin, the edges (-1, 0, 0) and
    // (0, 1, 0) cross to (0, 0, -1). The corner order has to be turned as well to keep the front
    // towards +Z.
    ExpectFrontFacesAgreeWithNormals(*mesh);
    ExpectNear(mesh->GetBounds().Min(), {-1, 0, 0}, "bounds min");
    ExpectNear(mesh->GetBounds().Max(), {0, 1, 0}, "bounds max");
}

TEST(GltfMeshReader, ReadsABinaryFileWithTwoPrimitivesThroughItsNodeTransform) {
    Diagnostics problems;
    const std::shared_ptr<Mesh> mesh =
        Mesh::Load(kFixtures / "two-parts.glb", "assets/meshes/two-parts.glb", problems);
    ASSERT_NE(mesh, nullptr) << Report(problems);
    // A quad (4 vertices, 2 triangles) and a triangle, one sub-mesh each.
    ASSERT_EQ(mesh->VertexCount(), 7u);
    ASSERT_EQ(mesh->subMeshes.size(), 2u);
    EXPECT_EQ(mesh->subMeshes[0].size(), 6u);
    // The triangle's vertices follow the quad's 4, so its corners are 4, 5 and 6.
    EXPECT_EQ(mesh->subMeshes[1], (std::vector<std::uint32_t>{4, 6, 5}));  // turned round with the mirror
    EXPECT_TRUE(mesh->IsValid());
    // The node scales by 2 and moves by +2 along the file's X, which the mirror makes -X.
    ExpectNear(mesh->positions[2], {-4, 0, 2}, "quad corner (1, 0, 1) in the file");
    // The file's X from 0 to 1 becomes 2 to 4 through the node, then -4 to -2 through the mirror,
    // so the largest X in the file gives the minimum here.
    ExpectNear(mesh->GetBounds().Min(), {-4, 0, 0}, "bounds min");
    ExpectNear(mesh->GetBounds().Max(), {-2, 2, 2}, "bounds max");
    // The node's scale of 2 must not stretch the normals; they stay at unit length.
    ExpectNear(mesh->normals[0], {0, 1, 0}, "quad normal");
    ExpectNear(mesh->normals[4], {0, 0, 1}, "triangle normal");
    ExpectFrontFacesAgreeWithNormals(*mesh);
    // Normalised unsigned-byte colours; the triangle without colours is white.
    EXPECT_EQ(mesh->colors[0], Vec4(1, 0, 0, 1));
    EXPECT_EQ(mesh->colors[5], Vec4(1));
    EXPECT_EQ(mesh->uvs[2], Vec2(1, 1));
}

struct BrokenGltf {
    const char* file;
    // A std::string, because a cut binary holds zero bytes, at which a C string would end.
    std::string text;
    const char* expected;  // the whole report line
};

// Swaps the first literal match, so from must repeat the fixture's spacing exactly. A miss fails
// the test and returns the text unchanged, as replace would throw at npos.
std::string TriangleWith(const std::string& from, const std::string& to) {
    std::ifstream in(kFixtures / "triangle.gltf");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// 20 nodes, each naming the next twice: the last one is placed 2^19 times.
std::string FanOfNodes() {
    std::string nodes = R"("nodes": [)";
    // Node 0 lists [1, 1] and node 18 lists [19, 19]. The nesting is only 20 deep, under the limit
    // of 64, so it is the number of placements that stops the load.
    for (int i = 0; i < 19; ++i) {
        nodes += R"({"children": [)" + std::to_string(i + 1) + ", " + std::to_string(i + 1) + "]}, ";
    }
    return TriangleWith(R"("nodes": [{"mesh": 0}])", nodes + R"({"mesh": 0}])");
}

std::string CutBinary() {
    // Binary mode keeps the bytes as they are on platforms that translate line ends.
    std::ifstream in(kFixtures / "two-parts.glb", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.substr(0, 40);
}

TEST(GltfMeshReader, BrokenFilesAreErrorsAtTheirPlace) {
    const BrokenGltf cases[] = {
        {"empty.gltf", "", "assets/meshes/empty.gltf: error: not a readable glTF file"},
        {"cut.glb", CutBinary(), "assets/meshes/cut.glb: error: not a readable glTF binary file"},
        {"index.gltf", TriangleWith(R"("count": 3, "type": "VEC3")", R"("count": 2, "type": "VEC3")"),
         "assets/meshes/index.gltf: error: accessors[1]: index 2 names no vertex (there are 2)"},
        {"lines.gltf", TriangleWith(R"("indices": 1)", R"("indices": 1, "mode": 1)"),
         "assets/meshes/lines.gltf: error: meshes[0].primitives[0]: only triangle lists are read (mode 4), "
         "not mode 1"},
        {"long.gltf", TriangleWith(R"("count": 3, "type": "VEC3")", R"("count": 4, "type": "VEC3")"),
         "assets/meshes/long.gltf: error: accessors[0]: reaches past the end of its buffer"},
        {"ring.gltf", TriangleWith(R"({"mesh": 0})", R"({"mesh": 0, "children": [0]})"),
         "assets/meshes/ring.gltf: error: nodes[0]: nests deeper than 64 nodes (a ring?)"},
        {"fan.gltf", FanOfNodes(), "assets/meshes/fan.gltf: error: scenes[0]: places more than 65536 nodes"},
        {"vec2.gltf", TriangleWith(R"("count": 3, "type": "VEC3")", R"("count": 3, "type": "VEC2")"),
         "assets/meshes/vec2.gltf: error: accessors[0]: POSITION must be VEC3"},
    };
    test::TempFolder dir;
    for (const BrokenGltf& c : cases) {
        SCOPED_TRACE(c.file);
        test::WriteFile(dir.Path() / c.file, c.text);
        Diagnostics problems;
        EXPECT_EQ(Mesh::Load(dir.Path() / c.file, std::string("assets/meshes/") + c.file, problems), nullptr);
        // Guards the access to the first entry below; a failure here ends the remaining cases too.
        ASSERT_GE(problems.Entries().size(), 1u);
        // Compares only as many characters as expected has.
        EXPECT_EQ(problems.Entries()[0].ToString().substr(0, std::string(c.expected).size()), c.expected)
            << Report(problems);
    }
    // With no content to look at, the .glb extension alone selects the binary wording.
    Diagnostics problems;
    EXPECT_EQ(Mesh::Load(dir.Path() / "missing.glb", "assets/meshes/missing.glb", problems), nullptr);
    EXPECT_TRUE(problems.Contains("assets/meshes/missing.glb: error: not a readable glTF binary file"))
        << Report(problems);
}

}  // namespace
}  // namespace ck
