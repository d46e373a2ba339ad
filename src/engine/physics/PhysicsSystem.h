#pragma once

#include "casualkit/engine/core/Object.h"
#include "casualkit/engine/physics/PhysicsLayers.h"
#include "casualkit/engine/physics/PhysicsWorld.h"
#include "casualkit/engine/scene/EngineSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ck {

class Collider;
class Joint;
class RigidBody;
namespace physics {
class WorldImpl;
}

/// Settings shared by every physics world.
struct PhysicsSettings {
    /// World gravity in m/s². Default (0, -9.81, 0).
    Vec3 gravity{0, -9.81f, 0};
    /// Constraint solver iterations per step. Default 10.
    int solverIterations = 10;
    /// A body whose speed stays below this (m/s) and whose turn rate stays below
    /// sleepAngularVelocity (rad/s) for two seconds falls asleep. Defaults 0.1 and 0.1.
    float sleepLinearVelocity = 0.1f;
    float sleepAngularVelocity = 0.1f;
    /// Friction and bounciness of every collider. Defaults 0.5 and 0.
    float friction = 0.5f;
    float bounciness = 0;
    /// Whether queries report trigger volumes when they do not say. Default true.
    bool queriesHitTriggers = true;
};

/// The engine's physics: the default world, the local worlds of scenes that own one, the layers and
/// the collision matrix, and automatic stepping. Each physics tick steps the default world by the
/// fixed delta (unless automatic stepping is off) and delivers its contacts; local worlds step only
/// through PhysicsWorld::Simulate. docs/physics.md describes the whole layer.
class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    /// The physics of `engine`, or of the current engine; null when there is none.
    static PhysicsSystem* Of(Engine& engine);
    static PhysicsSystem* Current();

    PhysicsWorld& DefaultWorld() { return *m_worlds.front(); }
    /// The world the objects of `scene` live in: its own for a scene with LocalPhysicsMode::Physics3D
    /// (made on first use), the default world otherwise.
    PhysicsWorld& WorldOf(const Scene& scene);
    /// The world of that id, or null once it is gone.
    PhysicsWorld* World(PhysicsWorldId id) const;

    /// Whether physics ticks step the default world. Default true.
    bool AutoSimulation() const { return m_autoSimulation; }
    void SetAutoSimulation(bool on) { m_autoSimulation = on; }

    const PhysicsSettings& Settings() const { return m_settings; }
    /// Applies new settings to every world.
    void SetSettings(const PhysicsSettings& settings);

    const PhysicsLayers& Layers() const { return m_layers; }
    /// Replaces the layer names and the collision matrix (the game folder's settings do this at boot).
    void SetLayers(const PhysicsLayers& layers);
    void SetLayerName(int layer, std::string name);
    /// Takes the layer names of a game folder's settings.
    void SetLayerNames(const LayerNames& names) { m_layers.SetNames(names); }
    /// Lets layers `a` and `b` touch or not.
    void SetLayerCollision(int a, int b, bool collide);

    /// Brings every world up to date with components enabled, disabled or moved between objects since
    /// the last call. Steps and queries call it; it costs nothing when nothing changed.
    void Flush();

    void BeginFrame(Engine& engine) override;
    void PhysicsStep(Engine& engine, float dt) override;
    void EndFrame(Engine& engine) override;
    void HierarchyChanged(SceneObject& object) override;
    void SceneUnloading(Scene& scene) override;

    Engine& GetEngine() const { return m_engine; }
    /// True while a scene of that handle is being unloaded: its objects get no more contact exits.
    bool IsUnloading(std::uint32_t sceneHandle) const;
    bool AnyUnloading() const { return !m_unloading.empty(); }

private:
    friend class Collider;
    friend class Joint;
    friend class RigidBody;
    friend class physics::WorldImpl;

    enum class Kind : std::uint8_t { Body, Collider, Joint };
    struct Pending {
        ObjectId id;
        Kind kind;
    };

    // Entry points of the physics components.
    void Queue(RigidBody& body);
    void Queue(Collider& collider);
    void Queue(Joint& joint);
    void Remove(RigidBody& body);
    void Remove(Collider& collider);
    void Remove(Joint& joint);
    void BodyDestroyed(RigidBody& body);

    void QueueSubtree(SceneObject& root);
    /// Queues the live colliders that belong to `body` (on its object and below, down to the next body).
    void QueueCollidersOf(RigidBody& body);
    void ResolveBody(RigidBody& body);
    void ResolveCollider(Collider& collider);
    void ResolveJoint(Joint& joint);
    void DropClosedWorlds();

    Engine& m_engine;
    std::vector<std::unique_ptr<PhysicsWorld>> m_worlds;  // the default world first
    std::vector<Pending> m_pending;
    std::vector<ObjectId> m_dormantJoints;   // joints waiting for their bodies
    std::vector<std::uint32_t> m_unloading;  // handles of scenes being unloaded this frame
    PhysicsSettings m_settings;
    PhysicsLayers m_layers;
    std::uint32_t m_nextWorldId = 1;
    bool m_autoSimulation = true;
    bool m_flushing = false;
};

}  // namespace ck
