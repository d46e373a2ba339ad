/*
 * Builds one draw item for each collider it can show, choosing a mesh by shape and a matrix that
 * gives the mesh the collider's size and place. Boxes and spheres each use one mesh made up front,
 * while capsule meshes are made when first needed and kept by rounded proportion. The items point
 * at meshes owned by the SceneDrawer, so it must outlive the drawing of the list. Colour comes
 * from a hash of the object's tag or trimmed name, then highlighting and trigger opacity are
 * applied.
 */
#include "SceneDrawer.h"

#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/CapsuleCollider.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace ck::viewer {
namespace {

// Capsules of nearly the same proportions share a mesh: half lengths are rounded to this many radii.
constexpr float kCapsuleStep = 0.05f;
// Caps the half length at 2000 × 0.05 = 100 radii, which also bounds how many capsule meshes can
// be kept.
constexpr int kMaxCapsuleSteps = 2000;

// Hue runs from 0 to 1 for a full circle. For hue 0, k is (5, 3, 1), the clamped term is (0, 1,
// 1), and only green and blue are lowered: red.
Vec3 HsvToRgb(float hue, float saturation, float value) {
    const Vec3 k = glm::mod(Vec3(5, 3, 1) + hue * 6.f, 6.f);
    return value - value * saturation * glm::clamp(glm::min(k, 4.f - k), 0.f, 1.f);
}

// Trims from the end, so "Pin (2)" becomes "Pin". A name made up only of such characters, like
// "12", would leave nothing and is used whole.
std::string_view ColorKey(const SceneObject& object) {
    if (object.Tag() != "Untagged") {
        return object.Tag();
    }
    std::string_view name = object.Name();
    while (!name.empty() &&
           (std::isdigit(static_cast<unsigned char>(name.back())) != 0 || name.back() == ' ' ||
            name.back() == '_' || name.back() == '(' || name.back() == ')')) {
        name.remove_suffix(1);
    }
    return name.empty() ? std::string_view(object.Name()) : name;
}

// Leaves scale out, so that callers can apply one even radius and keep round shapes round.
Mat4 PlacedAt(const Vec3& position, const Quat& rotation) {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
}

}  // namespace

SceneDrawer::SceneDrawer(GLuint instanceBuffer)
    : m_instanceBuffer(instanceBuffer),
      m_box(MeshGeometry::Box(), instanceBuffer),
      m_sphere(MeshGeometry::Sphere(), instanceBuffer) {}

Vec4 SceneDrawer::ColorOf(const SceneObject& object) {
    // FNV-1a of the key picks the hue: stable from run to run and machine to machine.
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended, which would make the hash depend on
    // whether char is signed.
    for (const char c : ColorKey(object)) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    const float hue = static_cast<float>(hash % 360u) / 360.f;
    // One of five brightness levels from 0.7 to 0.95; a remainder of 2 gives 0.825.
    const float value = 0.7f + 0.25f * static_cast<float>((hash >> 9) % 5u) / 4.f;
    return {HsvToRgb(hue, 0.55f, value), 1};
}

Vec4 SceneDrawer::Highlighted(const Vec4& color) {
    return {glm::mix(Vec3(color), Vec3(1, 0.95f, 0.6f), 0.55f), color.w};
}

// A half length of 1.02 radii is 20.4 steps, rounded to 20, so it shares the mesh for 1.0. Zero
// steps leave just the two caps, which is the sphere. References stay valid as the map grows,
// since it holds pointers to the meshes.
const GpuMesh& SceneDrawer::CapsuleMesh(float halfLengthInRadii) {
    const int steps =
        std::clamp(static_cast<int>(std::lround(halfLengthInRadii / kCapsuleStep)), 0, kMaxCapsuleSteps);
    if (steps == 0) {
        return m_sphere;
    }
    std::unique_ptr<GpuMesh>& mesh = m_capsules[steps];
    if (!mesh) {
        mesh = std::make_unique<GpuMesh>(MeshGeometry::Capsule(static_cast<float>(steps) * kCapsuleStep),
                                         m_instanceBuffer);
    }
    return *mesh;
}

void SceneDrawer::Collect(const Engine& engine, const SceneObject* highlighted, DrawList& list) {
    for (const Collider* collider : engine.FindAllOfType<Collider>()) {
        if (!collider->IsActiveAndEnabled()) {
            continue;
        }
        const SceneObject& object = collider->GetObject();
        // An object with a look of its own (on it or under it, shown or not) is drawn from that.
        if (object.GetComponentInChildren<MeshRenderer>(true) != nullptr) {
            continue;
        }
        const Transform& transform = object.GetTransform();
        DrawItem item;
        item.color = ColorOf(object);
        if (&object == highlighted) {
            item.color = Highlighted(item.color);
        }
        if (collider->isTrigger) {
            // Set after highlighting, which keeps alpha as it was; an alpha below 1 also puts the
            // item in the renderer's transparent pass.
            item.color.w = kTriggerAlpha;
        }
        const Vec3 scale = glm::abs(transform.LossyScale());
        switch (collider->Shape()) {
            case ColliderShape::Box: {
                const auto& box = static_cast<const BoxCollider&>(*collider);
                item.mesh = &m_box;
                // Read from the right: size, then the centre in local space, then the object's
                // full transform with its scale. A negative size would mirror the mesh and turn
                // its winding round, hence the abs.
                item.transform = transform.LocalToWorld() * glm::translate(Mat4(1), box.center) *
                                 glm::scale(Mat4(1), glm::abs(box.size));
                break;
            }
            case ColliderShape::Sphere: {
                const auto& sphere = static_cast<const SphereCollider&>(*collider);
                // The largest axis scale wins: radius 0.5 under scale (1, 2, 3) becomes 1.5.
                const float radius = std::abs(sphere.radius) * std::max({scale.x, scale.y, scale.z});
                item.mesh = &m_sphere;
                item.transform = PlacedAt(transform.TransformPoint(sphere.center), transform.Rotation()) *
                                 glm::scale(Mat4(1), Vec3(radius));
                break;
            }
            case ColliderShape::Capsule: {
                const auto& capsule = static_cast<const CapsuleCollider&>(*collider);
                // The direction serves as an index into the scale, so its values must be 0, 1 and
                // 2 for X, Y and Z; the other two axes follow modulo 3.
                const int axis = static_cast<int>(capsule.direction);
                const float along = scale[axis];
                const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
                // The floor keeps the division by radius below from hitting zero.
                const float radius = std::max(std::abs(capsule.radius) * across, 1e-4f);
                // The height includes both caps: height 2 and radius 0.5 at scale 1 leave 2 × 0.5
                // - 0.5 = 0.5. A height below the diameter gives 0, a sphere.
                const float halfLength = std::max(std::abs(capsule.height) * along * 0.5f - radius, 0.f);
                // The mesh runs along Y; turn it onto the capsule's axis.
                Mat4 onAxis(1);
                if (capsule.direction == CapsuleDirection::X) {
                    onAxis = glm::rotate(Mat4(1), -math::kPi * 0.5f, Vec3(0, 0, 1));
                } else if (capsule.direction == CapsuleDirection::Z) {
                    onAxis = glm::rotate(Mat4(1), math::kPi * 0.5f, Vec3(1, 0, 0));
                }
                item.mesh = &CapsuleMesh(halfLength / radius);
                // The capsule mesh is measured in radii, so one even scale sets both its thickness
                // and its length.
                item.transform = PlacedAt(transform.TransformPoint(capsule.center), transform.Rotation()) *
                                 onAxis * glm::scale(Mat4(1), Vec3(radius));
                break;
            }
            case ColliderShape::Mesh:
                // Continues the collider loop, not just the switch, so no item without a mesh is
                // added.
                continue;  // drawn once meshes are drawn
        }
        list.Add(item);
    }
}

}  // namespace ck::viewer
