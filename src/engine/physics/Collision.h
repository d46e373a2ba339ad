#pragma once

#include "casualkit/engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

/// One point where two colliders touch, as seen from the collider that receives the callback.
struct ContactPoint {
    /// World position of the point (midway between the two surfaces).
    Vec3 point{0};
    /// World direction from the other collider towards this one.
    Vec3 normal{0};
    /// Distance between the surfaces: negative when they overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A solid contact between two colliders, as seen from one side. Handed to OnContactEnter / Stay /
/// Exit; its pointers are valid during the callback (keep Refs beyond it).
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's body; null when it is static.
    RigidBody* rigidBody = nullptr;
    /// The other party: the object of its body, or of the collider when it has none.
    SceneObject* object = nullptr;
    /// The receiving side's own collider (on a compound body, the child that touches).
    Collider* thisCollider = nullptr;
    /// Velocity of the other party relative to this one, in m/s, at the start of the step.
    Vec3 relativeVelocity{0};
    /// The touching points; empty in an exit.
    std::vector<ContactPoint> contacts;

    /// Tag of the other party's object.
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    Transform& GetTransform() const;
};

}  // namespace ck
