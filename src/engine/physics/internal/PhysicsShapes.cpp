// Bullet shapes of the collider components.

#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/CapsuleCollider.h"
#include "casualkit/engine/physics/MeshCollider.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/physics/internal/PhysicsInternal.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace ck::physics {
namespace {

// Bullet's default margin; thin boxes get a smaller one, since a box's margin lies inside it.
constexpr float kBoxMargin = 0.04f;
// Convex hulls grow by their margin; keep it small so that the hull stays close to the mesh.
constexpr float kHullMargin = 0.01f;
// Smallest half extent or radius that Box, Sphere and Capsule hand to Bullet, so that a zero size
// or a zero scale still gives a shape with some volume.
constexpr float kMinExtent = 1e-4f;

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

BuiltShape Box(const BoxCollider& box, const Vec3& scale) {
    // The scale is baked into the extents, and abs folds a mirrored (negative) scale or size into
    // a positive one.
    const Vec3 half = glm::max(glm::abs(box.size * scale) * 0.5f, Vec3(kMinExtent));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // The margin is at most half the thinnest half extent: a box 0.02 thick has a half extent of
    // 0.01 and gets 0.005 instead of 0.04.
    shape->setMargin(std::min(kBoxMargin, std::min({half.x, half.y, half.z}) * 0.5f));
    return {std::move(shape), nullptr, 8.f * half.x * half.y * half.z};
}

// A sphere cannot become an ellipsoid, so the axis with the largest absolute scale decides: radius
// 0.5 under scale (1, -3, 2) gives 1.5.
BuiltShape Sphere(const SphereCollider& sphere, const Vec3& scale) {
    const float r =
        std::max(std::abs(sphere.radius) * std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z)), kMinExtent);
    return {std::make_unique<btSphereShape>(r), nullptr, 4.f / 3.f * math::kPi * r * r * r};
}

BuiltShape Capsule(const CapsuleCollider& capsule, const Vec3& scale) {
    const int axis = std::clamp(static_cast<int>(capsule.direction), 0, 2);
    const float along = std::abs(scale[axis]);
    // The two axes across the capsule, found by wrapping around: for axis 2 they are 0 and 1. The
    // larger scale wins, since the cross-section must stay round.
    const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(std::abs(capsule.radius) * across, kMinExtent);
    // Height counts the caps, while Bullet wants only the part between them. Radius 0.5 and height
    // 2 leave a cylinder of 1; a height of 0.6 is raised to 1, which leaves a cylinder of 0, in
    // effect a sphere.
    const float length = std::max(std::abs(capsule.height) * along, 2 * r);
    const float cylinder = length - 2 * r;
    std::unique_ptr<btCollisionShape> shape;
    switch (axis) {
        case 0:
            shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            break;
        case 2:
            shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        // Bullet's plain capsule stands along Y, which is axis 1.
        default:
            shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
    }
    return {std::move(shape), nullptr, math::kPi * r * r * cylinder + 4.f / 3.f * math::kPi * r * r * r};
}

// Gives a convex hull, a triangle mesh, or an empty shape when there is nothing to collide with.
// The scale goes into the points themselves, so a new scale needs a new shape.
BuiltShape Mesh(const MeshCollider& collider, const Vec3& scale, bool convexOnly) {
    const auto& vertices = collider.Vertices();
    const auto& triangles = collider.Triangles();
    if (vertices.empty()) {
        Log::Warning("MeshCollider on {0} has no mesh", collider.GetObject().Path());
        return {std::make_unique<btEmptyShape>(), nullptr, 0};
    }
    Vec3 low(vertices.front() * scale);
    Vec3 high = low;
    for (const Vec3& v : vertices) {
        low = glm::min(low, v * scale);
        high = glm::max(high, v * scale);
    }
    const Vec3 extent = high - low;
    // Volume of the scaled bounding box, not of the mesh itself; a flat mesh lying along an axis
    // plane gives 0.
    const float volume = extent.x * extent.y * extent.z;
    if (convexOnly || collider.convex || triangles.size() < 3) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& v : vertices) {
            // False puts off the bounds update for each point, so recalcLocalAabb has to follow
            // the loop.
            hull->addPoint(ToBt(v * scale), false);
        }
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(kHullMargin);
        return {std::move(hull), nullptr, volume};
    }
    // 32-bit indices, and vertices of three components instead of four.
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    const std::size_t count = vertices.size();
    // Indices left over after the last full triple are ignored: 7 indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (triangles[i] >= count || triangles[i + 1] >= count || triangles[i + 2] >= count) {
            Log::Warning("MeshCollider on {0}: triangle {1} names a vertex that does not exist",
                         collider.GetObject().Path(), i / 3);
            continue;
        }
        mesh->addTriangle(ToBt(vertices[triangles[i]] * scale), ToBt(vertices[triangles[i + 1]] * scale),
                          ToBt(vertices[triangles[i + 2]] * scale));
    }
    // Reached when the loop above skipped all the triangles.
    if (mesh->getNumTriangles() == 0) {
        return {std::make_unique<btEmptyShape>(), nullptr, 0};
    }
    // Bullet's shape refers to the triangle data without copying it, so the mesh is returned
    // beside the shape and must outlive it.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    return {std::move(shape), std::move(mesh), volume};
}

}  // namespace

// Snapshot that the step compares with the one stored at build time to notice edits. A new
// collider field that affects the shape has to be packed in here, or changing it will not cause a
// rebuild.
ShapeParams ParamsOf(const Collider& collider) {
    ShapeParams params;
    params.kind = collider.Shape();
    switch (collider.Shape()) {
        case ColliderShape::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            params.center = box.center;
            params.size = box.size;
            break;
        }
        case ColliderShape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            params.center = sphere.center;
            params.size = Vec3(sphere.radius, 0, 0);
            break;
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            params.center = capsule.center;
            params.size = Vec3(capsule.radius, capsule.height, static_cast<float>(capsule.direction));
            break;
        }
        case ColliderShape::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            // The version stands in for the mesh data, so no vertices are compared on each sync.
            params.meshVersion = mesh.MeshVersion();
            params.convex = mesh.convex;
            break;
        }
    }
    return params;
}

BuiltShape BuildShape(const Collider& collider, const Vec3& scale, bool convexOnly) {
    // The casts are unchecked: Shape() must agree with the concrete class. A kind with no case
    // gets an empty shape of volume 0.
    switch (collider.Shape()) {
        case ColliderShape::Box:
            return Box(static_cast<const BoxCollider&>(collider), scale);
        case ColliderShape::Sphere:
            return Sphere(static_cast<const SphereCollider&>(collider), scale);
        case ColliderShape::Capsule:
            return Capsule(static_cast<const CapsuleCollider&>(collider), scale);
        case ColliderShape::Mesh:
            return Mesh(static_cast<const MeshCollider&>(collider), scale, convexOnly);
    }
    return {std::make_unique<btEmptyShape>(), nullptr, 0};
}

}  // namespace ck::physics
