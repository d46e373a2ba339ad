#pragma once

#include "casualkit/engine/core/Flags.h"
#include "casualkit/engine/core/Math.h"

#include <cstdint>
#include <limits>

namespace ck {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

/// How a force or torque acts on a body.
enum class ForceMode : std::int32_t {
    Force = 0,         ///< A force in newtons, over one physics step: velocity change = force / mass × step.
    Acceleration = 1,  ///< An acceleration in m/s² over one physics step, whatever the mass.
    Impulse = 2,       ///< An impulse in N·s, at once: velocity change = impulse / mass.
    VelocityChange = 3  ///< A velocity change in m/s, at once, whatever the mass.
};

/// World axes along or about which a body may not move. Flags: combine them with `|`.
enum class RigidBodyConstraints : std::int32_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation
};

template <>
inline constexpr bool kFlagEnum<RigidBodyConstraints> = true;

/// Whether a query reports trigger volumes.
enum class TriggerQuery : std::int32_t {
    UseDefault = 0,  ///< As PhysicsSettings::queriesHitTriggers says (default: yes).
    Ignore = 1,      ///< Trigger volumes are not reported.
    Collide = 2      ///< Trigger volumes are reported like solid colliders.
};

/// A set of physics layers: bit N stands for layer N.
using LayerMask = std::uint32_t;

/// Every layer.
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// A query distance without limit (queries stop at PhysicsWorld::kMaxQueryDistance).
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// What a ray or a sphere cast hit. The collider pointer is valid until the end of the frame; keep a
/// Ref to it beyond that.
struct RaycastHit {
    /// World point of impact (for a sphere cast: the touching point on the collider).
    Vec3 point{0};
    /// Surface normal at the point, in world space, pointing back towards the caster.
    Vec3 normal{0};
    /// Distance from the origin along the direction, in metres.
    float distance = 0;
    /// The collider that was hit.
    Collider* collider = nullptr;

    /// The body the collider belongs to; null for a static collider.
    RigidBody* Body() const;
    /// The collider's object.
    SceneObject& Object() const;
    Transform& GetTransform() const;
};

/// One ray of a batch (PhysicsWorld::RaycastBatch): the arguments of a Raycast.
struct RaycastCommand {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    float maxDistance = kInfinity;
    LayerMask mask = kAllLayers;
    TriggerQuery triggers = TriggerQuery::UseDefault;
};

}  // namespace ck
