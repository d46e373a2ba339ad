#include "MeshGeometry.h"

#include <cmath>

namespace ck::viewer {
namespace {

constexpr int kRings = 16;     // latitude bands of a sphere
constexpr int kSegments = 24;  // longitude slices of a sphere

// A sphere of radius 1 whose upper half is lifted by `halfLength` and lower half lowered by it; the
// equator is split into two rings so that a capsule gets its straight side.
MeshGeometry Rounded(float halfLength) {
    MeshGeometry mesh;
    const int rings = halfLength > 0 ? kRings + 1 : kRings;
    for (int ring = 0; ring <= rings; ++ring) {
        // With a cylinder, rings kRings/2 and kRings/2 + 1 both lie on the equator.
        int latitudeStep = ring;
        float lift = 0;
        if (halfLength > 0) {
            latitudeStep = ring <= kRings / 2 ? ring : ring - 1;
            lift = ring <= kRings / 2 ? halfLength : -halfLength;
        }
        const float polar = math::kPi * static_cast<float>(latitudeStep) / kRings;  // 0 at the top
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float azimuth = 2 * math::kPi * static_cast<float>(segment) / kSegments;
            const Vec3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                              std::sin(polar) * std::sin(azimuth)};
            mesh.vertices.push_back(
                {normal + Vec3(0, lift, 0), normal,
                 Vec2(static_cast<float>(segment) / kSegments, 1 - static_cast<float>(ring) / rings)});
        }
    }
    const auto row = static_cast<std::uint32_t>(kSegments + 1);
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            const std::uint32_t a =
                static_cast<std::uint32_t>(ring) * row + static_cast<std::uint32_t>(segment);
            const std::uint32_t b = a + row;
            // Counter-clockwise seen from outside.
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return mesh;
}

}  // namespace

MeshGeometry MeshGeometry::Box() {
    MeshGeometry mesh;
    // Each face: its normal and two edge directions whose cross product is the normal.
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) * n.y : glm::cross(Vec3(0, 1, 0), n);
        const Vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Vec2& c : corners) {
            mesh.vertices.push_back({n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f), n, c});
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

MeshGeometry MeshGeometry::Sphere() {
    return Rounded(0);
}

MeshGeometry MeshGeometry::Capsule(float halfLength) {
    return Rounded(std::max(halfLength, 0.f));
}

MeshGeometry MeshGeometry::Quad() {
    MeshGeometry mesh;
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vec2& c : corners) {
        mesh.vertices.push_back({Vec3(c, 0), Vec3(0, 0, -1), c});
    }
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

}  // namespace ck::viewer
