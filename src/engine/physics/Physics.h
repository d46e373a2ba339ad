#pragma once

#include "casualkit/engine/core/Ray.h"
#include "casualkit/engine/physics/PhysicsTypes.h"
#include "casualkit/engine/physics/PhysicsWorld.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class PhysicsSystem;

/// Physics of the current engine in one place: queries against the default world, gravity,
/// automatic stepping and layer look-ups. Each call forwards to PhysicsSystem::Current(); outside an
/// engine the queries find nothing. For a scene's own world use PhysicsSystem::WorldOf(scene).
///
///     if (auto hit = Physics::Raycast(eye, forward, 10, Physics::GetMask({"Default"}))) {
///         hit->collider->GetObject() ...
///     }
class Physics {
public:
    static PhysicsSystem* System();
    /// The default world of the current engine; null outside one.
    static PhysicsWorld* DefaultWorld();

    static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                             float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                             TriggerQuery triggers = TriggerQuery::UseDefault);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             LayerMask mask = kAllLayers,
                                             TriggerQuery triggers = TriggerQuery::UseDefault) {
        return Raycast(ray.origin, ray.direction, maxDistance, mask, triggers);
    }
    /// PhysicsWorld::RaycastBatch on the default world (nothing is hit outside an engine).
    static void RaycastBatch(std::span<const RaycastCommand> commands,
                             std::span<std::optional<RaycastHit>> results, unsigned threads = 1);
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                              TriggerQuery triggers = TriggerQuery::UseDefault);
    static std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                                TriggerQuery triggers = TriggerQuery::UseDefault);
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                                TriggerQuery triggers = TriggerQuery::UseDefault);
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                             const Quat& orientation = math::kIdentity,
                                             LayerMask mask = kAllLayers,
                                             TriggerQuery triggers = TriggerQuery::UseDefault);

    /// Gravity of every world. Default (0, -9.81, 0).
    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
    /// Whether physics ticks step the default world (PhysicsSystem::SetAutoSimulation).
    static bool AutoSimulation();
    static void SetAutoSimulation(bool on);
    /// Steps the default world by hand.
    static bool Simulate(float dt);

    /// Layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    /// Mask of the named layers (unknown names are left out with a warning).
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace ck
