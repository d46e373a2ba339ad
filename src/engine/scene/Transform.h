#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Object.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ck {

class SceneObject;

/// Which axes a translation or rotation is expressed in.
enum class Space : std::int32_t { World = 0, Self = 1 };

/// Placement of a scene object: local position, rotation and scale relative to its parent, and the
/// world placement derived from the chain of parents. Children are kept in order.
class Transform : public Object {
public:
    explicit Transform(SceneObject& owner) : m_object(&owner) {}

    SceneObject& GetObject() const { return *m_object; }

    Transform* Parent() const { return m_parent; }
    /// Makes this a child of `parent` (null: a root of its scene). With `worldPositionStays` the world
    /// placement is kept and the local one recomputed; otherwise the local values are kept. A parent
    /// in another scene takes the object into that scene. Refuses to parent an object under itself
    /// or under one of its own children.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// The transform at the top of this one's chain of parents.
    Transform& Root();
    std::size_t ChildCount() const { return m_children.size(); }
    Transform* Child(std::size_t index) const {
        return index < m_children.size() ? m_children[index] : nullptr;
    }
    const std::vector<Transform*>& Children() const { return m_children; }
    /// Descendant by a "/"-separated path of names ("Body/Arm"); null when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    /// Every child becomes a root, keeping its world placement.
    void DetachChildren();
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    const Vec3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vec3& position);
    const Quat& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quat& rotation);
    Vec3 LocalEulerAngles() const { return math::EulerAngles(m_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    const Vec3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vec3& scale);

    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    Vec3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    /// World scale as the product of the scales up the chain (skew from rotated parents ignored).
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 Forward() const { return math::Forward(Rotation()); }
    Vec3 Right() const { return math::Right(Rotation()); }
    Vec3 Up() const { return math::Up(Rotation()); }
    /// Turns the object so that its forward is `direction`.
    void SetForward(const Vec3& direction) { SetRotation(math::LookRotation(direction, math::kUp)); }

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& point) const;
    Vec3 InverseTransformPoint(const Vec3& point) const;
    /// Rotates a direction from local to world (no scale).
    Vec3 TransformDirection(const Vec3& direction) const { return Rotation() * direction; }
    Vec3 InverseTransformDirection(const Vec3& direction) const;
    /// Rotates and scales a vector from local to world.
    Vec3 TransformVector(const Vec3& vector) const;

    void Translate(const Vec3& translation, Space relativeTo = Space::Self);
    /// Rotates by Euler angles, about the object's own axes or the world's.
    void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = math::kUp);

    /// Grows on every change of this transform's own local values or parent (not its parents').
    std::uint32_t Version() const { return m_version; }

private:
    friend class SceneObject;
    friend class Engine;

    void Changed() { ++m_version; }

    SceneObject* m_object;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition{0};
    Quat m_localRotation = math::kIdentity;
    Vec3 m_localScale{1};
    std::uint32_t m_version = 0;
};

}  // namespace ck
