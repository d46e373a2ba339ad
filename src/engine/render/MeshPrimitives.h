#pragma once

#include "casualkit/engine/render/Mesh.h"

#include <memory>
#include <span>
#include <string_view>

namespace ck {

/// The built-in meshes, sized as the colliders of the same shape so that a default object looks the
/// size it collides: files name them "builtin:cube" and so on.
///
/// | name     | shape                                               | vertices | triangles |
/// |----------|-----------------------------------------------------|----------|-----------|
/// | cube     | 1 x 1 x 1 box at the origin (BoxCollider size 1)    | 24       | 12        |
/// | sphere   | radius 0.5 (SphereCollider), 24 x 16 segments       | 425      | 720       |
/// | capsule  | radius 0.5, height 2 along Y (CapsuleCollider)      | 450      | 768       |
/// | cylinder | radius 0.5, height 2 along Y, capped                | 102      | 96        |
/// | plane    | 10 x 10 in X and Z, facing +Y, 10 x 10 cells        | 121      | 200       |
/// | quad     | 1 x 1 in X and Y, facing -Z (a default camera)      | 4        | 2         |
///
/// Every vertex has a unit normal pointing out of the shape and a UV; faces are split where the
/// shape has an edge (a cube's corner is three vertices).
class MeshPrimitives {
public:
    /// "builtin:", the start of a built-in mesh's name in files.
    static constexpr std::string_view kPrefix = "builtin:";

    /// The names after the prefix, in the table's order.
    static std::span<const std::string_view> Names();
    /// The shared built-in mesh `name` ("cube", without the prefix), made on first use and read-only;
    /// null for a name not in the table.
    static std::shared_ptr<const Mesh> Builtin(std::string_view name);
    /// A new mesh of the shape `name`, for code that changes it (a slicer); null for an unknown name.
    static std::shared_ptr<Mesh> Make(std::string_view name);

    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere();
    static std::shared_ptr<Mesh> Capsule();
    static std::shared_ptr<Mesh> Cylinder();
    static std::shared_ptr<Mesh> Plane();
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace ck
