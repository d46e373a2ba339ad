/*
 * Stores placement as local values and derives world values by recursing up the parents on each
 * call, with no cache, so cost grows with depth. World setters convert into the parent's space,
 * then store local values and raise the version through Changed. Movement helpers such as
 * Translate, RotateAround and LookAt build on those setters. Parent changes are handed to the
 * engine, while child order is edited here directly.
 */
#include "casualkit/engine/scene/Transform.h"

#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace ck {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    m_object->GetEngine().Reparent(*this, parent, worldPositionStays);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent != nullptr) {
        t = t->m_parent;
    }
    return *t;
}

// Walks one name per level: "Body/Arm" picks the child Body, then Arm below it. The first child
// with a matching name is taken and later namesakes are not tried, even if the rest of the path
// fails. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->m_children) {
            if (child->GetObject().Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

void Transform::DetachChildren() {
    // Works on a copy, because SetParent takes each child out of m_children during the loop.
    const std::vector<Transform*> children = m_children;
    for (Transform* child : children) {
        child->SetParent(nullptr, true);
    }
}

std::size_t Transform::SiblingIndex() const {
    if (m_parent != nullptr) {
        const auto& siblings = m_parent->m_children;
        return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    const auto& roots = m_object->GetScene().Roots();
    return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), m_object) - roots.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (m_parent == nullptr) {
        return;  // root order follows creation
    }
    auto& siblings = m_parent->m_children;
    // Removing first makes the index count the other siblings only: moving A to 2 in A, B, C
    // leaves B, C and gives B, C, A. Larger indexes are clamped to the end.
    std::erase(siblings, this);
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetLocalPosition(const Vec3& position) {
    m_localPosition = position;
    Changed();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    // Kept at unit length so that the matrix built from it is a pure rotation.
    m_localRotation = glm::normalize(rotation);
    Changed();
}

void Transform::SetLocalScale(const Vec3& scale) {
    m_localScale = scale;
    Changed();
}

Mat4 Transform::LocalToWorld() const {
    // Applied right to left: scale, then rotation, then translation, so the position is not
    // affected by the object's own scale or rotation.
    Mat4 local = glm::translate(Mat4(1), m_localPosition) * glm::mat4_cast(m_localRotation) *
                 glm::scale(Mat4(1), m_localScale);
    return m_parent ? m_parent->LocalToWorld() * local : local;
}

Mat4 Transform::WorldToLocal() const {
    // Needs non-zero scales up the whole chain, as the matrix has no inverse otherwise.
    return glm::inverse(LocalToWorld());
}

Vec3 Transform::Position() const {
    // The object's origin depends only on its local position and its parents, so the parent's
    // matrix is enough.
    return m_parent ? Vec3(m_parent->LocalToWorld() * Vec4(m_localPosition, 1)) : m_localPosition;
}

void Transform::SetPosition(const Vec3& position) {
    m_localPosition = m_parent ? Vec3(m_parent->WorldToLocal() * Vec4(position, 1)) : position;
    Changed();
}

Quat Transform::Rotation() const {
    return m_parent ? glm::normalize(m_parent->Rotation() * m_localRotation) : m_localRotation;
}

void Transform::SetRotation(const Quat& rotation) {
    const Quat q = glm::normalize(rotation);
    // World rotation is parent times local, so the parent's inverse goes on the left to recover
    // the local part.
    m_localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->Rotation()) * q) : q;
    Changed();
}

Vec3 Transform::LossyScale() const {
    return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale;
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    // Both setters depend on the parent alone, so neither disturbs the other's result; the version
    // rises by two.
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::TransformPoint(const Vec3& point) const {
    return Vec3(LocalToWorld() * Vec4(point, 1));
}
Vec3 Transform::InverseTransformPoint(const Vec3& point) const {
    return Vec3(WorldToLocal() * Vec4(point, 1));
}
Vec3 Transform::InverseTransformDirection(const Vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}
Vec3 Transform::TransformVector(const Vec3& vector) const {
    // A w of 0 drops the translation, where TransformPoint uses 1 to keep it.
    return Vec3(LocalToWorld() * Vec4(vector, 0));
}

void Transform::Translate(const Vec3& translation, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
    const Quat delta = math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        SetLocalRotation(m_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
    const Quat delta = math::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat delta = math::AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same delta so it keeps its
    // facing relative to the point.
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 direction = worldPoint - Position();
    // Compares squared length, so a target closer than about 1e-6 units gives no usable direction
    // and the rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(math::LookRotation(direction, worldUp));
}

}  // namespace ck
