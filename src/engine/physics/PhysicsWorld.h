#pragma once

#include "casualkit/engine/core/Ray.h"
#include "casualkit/engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ck {

class PhysicsSystem;
namespace physics {
class WorldImpl;
}

/// Identity of a physics world that stays safe to keep across frames: PhysicsSystem::World(id) gives
/// the world, or null once it is gone (its scene was unloaded). 0 names no world.
struct PhysicsWorldId {
    std::uint32_t value = 0;

    bool IsNull() const { return value == 0; }
    friend bool operator==(const PhysicsWorldId&, const PhysicsWorldId&) = default;
};

/// One rigid-body world: its bodies and colliders, its step and its queries. The default world holds
/// the bodies of every scene loaded normally; a scene made with LocalPhysicsMode::Physics3D owns one
/// of its own, stepped only by hand (Simulate).
///
/// Queries see the scene as it is at the call: colliders enabled and objects moved since the last
/// step are taken into account first. Layer masks select colliders by their object's layer.
class PhysicsWorld {
public:
    /// Queries with an infinite distance stop here, in metres.
    static constexpr float kMaxQueryDistance = 100000.f;

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsWorldId Id() const { return m_id; }
    bool IsDefault() const { return m_sceneHandle == 0; }
    /// Handle of the scene that owns the world (Scene::Handle); 0 for the default world.
    std::uint32_t SceneHandle() const { return m_sceneHandle; }
    /// False once its scene has started unloading: the world no longer steps and finds nothing.
    bool IsValid() const;

    /// Advances the world by `dt` seconds in one step and delivers its contacts. False when the world
    /// is no longer valid, or when called from inside this world's own contact callbacks.
    bool Simulate(float dt);
    /// Takes in moved objects and changed colliders now (queries and Simulate do this themselves).
    void SyncTransforms();

    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    /// The closest hit along the ray, if any.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                      TriggerQuery triggers = TriggerQuery::UseDefault) const;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      LayerMask mask = kAllLayers,
                                      TriggerQuery triggers = TriggerQuery::UseDefault) const {
        return Raycast(ray.origin, ray.direction, maxDistance, mask, triggers);
    }
    /// The closest hit of every ray of `commands` into the same place of `results` (which must be as
    /// long), against the world as it is at the call, taken in once for the whole batch: many rays
    /// cost one look at what changed instead of one each. With `threads` above 1 the rays are shared
    /// out over that many threads, the calling one included, which only read the world; the call
    /// returns when all are done. Results are the same for any number of threads.
    void RaycastBatch(std::span<const RaycastCommand> commands, std::span<std::optional<RaycastHit>> results,
                      unsigned threads = 1) const;
    /// Every collider the ray crosses, nearest first, each once.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::UseDefault) const;
    /// The first collider a sphere of `radius` touches when swept from `origin` along `direction`.
    /// Colliders the sphere already overlaps at the start are not reported.
    std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                         TriggerQuery triggers = TriggerQuery::UseDefault) const;
    /// Colliders overlapping the sphere, each once, in the world's own order.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                         TriggerQuery triggers = TriggerQuery::UseDefault) const;
    /// Colliders overlapping the box of half size `halfExtents` turned by `orientation`.
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                      const Quat& orientation = math::kIdentity, LayerMask mask = kAllLayers,
                                      TriggerQuery triggers = TriggerQuery::UseDefault) const;

    /// Bodies in the world, and how many of them are awake (diagnostics).
    std::size_t BodyCount() const;
    std::size_t AwakeBodyCount() const;

    physics::WorldImpl& Impl() const { return *m_impl; }

private:
    friend class PhysicsSystem;
    PhysicsWorld(PhysicsSystem& system, PhysicsWorldId id, std::uint32_t sceneHandle);
    void Prepare() const;

    PhysicsWorldId m_id;
    std::uint32_t m_sceneHandle;
    std::unique_ptr<physics::WorldImpl> m_impl;
};

}  // namespace ck
