/*
 * Forwards static physics calls to the current engine's PhysicsSystem, and queries and manual
 * steps to its default world. The system is looked up again on each call, so nothing is cached
 * here and a call made outside an engine falls back to an empty result, a default value or no
 * action. The small accessors of RaycastHit and Collision live here too, where the collider and
 * object types are complete.
 */
#include "casualkit/engine/physics/Physics.h"

#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/Collision.h"
#include "casualkit/engine/physics/PhysicsSystem.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/SceneObject.h"

#include <algorithm>

namespace ck {

// Null for a hit on a static collider as well as for a hit without a collider.
RigidBody* RaycastHit::Body() const {
    return collider ? collider->AttachedRigidBody() : nullptr;
}
// Needs a collider, unlike Body: there is no null check, and a reference cannot stand for nothing.
SceneObject& RaycastHit::Object() const {
    return collider->GetObject();
}
Transform& RaycastHit::GetTransform() const {
    return collider->GetTransform();
}

// This and the two accessors below read through `object`, so they need a Collision whose `object`
// is set.
const std::string& Collision::Tag() const {
    return object->Tag();
}
bool Collision::CompareTag(std::string_view tag) const {
    return object->CompareTag(tag);
}
Transform& Collision::GetTransform() const {
    return object->GetTransform();
}

PhysicsSystem* Physics::System() {
    return PhysicsSystem::Current();
}

PhysicsWorld* Physics::DefaultWorld() {
    PhysicsSystem* system = System();
    return system ? &system->DefaultWorld() : nullptr;
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           LayerMask mask, TriggerQuery triggers) {
    PhysicsWorld* world = DefaultWorld();
    return world ? world->Raycast(origin, direction, maxDistance, mask, triggers) : std::nullopt;
}

void Physics::RaycastBatch(std::span<const RaycastCommand> commands,
                           std::span<std::optional<RaycastHit>> results, unsigned threads) {
    if (PhysicsWorld* world = DefaultWorld()) {
        world->RaycastBatch(commands, results, threads);
    } else {
        // Overwrites the whole result span, so a buffer reused from an earlier batch does not keep
        // old hits.
        std::fill(results.begin(), results.end(), std::nullopt);
    }
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, TriggerQuery triggers) {
    PhysicsWorld* world = DefaultWorld();
    return world ? world->RaycastAll(origin, direction, maxDistance, mask, triggers)
                 : std::vector<RaycastHit>{};
}

std::optional<RaycastHit> Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance, LayerMask mask, TriggerQuery triggers) {
    PhysicsWorld* world = DefaultWorld();
    return world ? world->SphereCast(origin, radius, direction, maxDistance, mask, triggers) : std::nullopt;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                              TriggerQuery triggers) {
    PhysicsWorld* world = DefaultWorld();
    return world ? world->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                           const Quat& orientation, LayerMask mask, TriggerQuery triggers) {
    PhysicsWorld* world = DefaultWorld();
    return world ? world->OverlapBox(center, halfExtents, orientation, mask, triggers)
                 : std::vector<Collider*>{};
}

Vec3 Physics::Gravity() {
    PhysicsSystem* system = System();
    // Outside an engine the answer is the initial gravity of PhysicsSettings, (0, -9.81, 0).
    return system ? system->Settings().gravity : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(const Vec3& gravity) {
    if (PhysicsSystem* system = System()) {
        // Works on a copy because Settings() is read-only; the other settings keep their values,
        // and SetSettings passes the change on to every world. Outside an engine the call is
        // dropped.
        PhysicsSettings settings = system->Settings();
        settings.gravity = gravity;
        system->SetSettings(settings);
    }
}

bool Physics::AutoSimulation() {
    PhysicsSystem* system = System();
    // True without a system, which matches the system's own default.
    return system == nullptr || system->AutoSimulation();
}

void Physics::SetAutoSimulation(bool on) {
    if (PhysicsSystem* system = System()) {
        system->SetAutoSimulation(on);
    }
}

bool Physics::Simulate(float dt) {
    PhysicsWorld* world = DefaultWorld();
    // False when there is no world to step; otherwise the world's own result.
    return world != nullptr && world->Simulate(dt);
}

int Physics::NameToLayer(std::string_view name) {
    PhysicsSystem* system = System();
    // Outside an engine a temporary PhysicsLayers answers, so names given to an engine's layers
    // are not known there.
    return system ? system->Layers().NameToLayer(name) : PhysicsLayers().NameToLayer(name);
}

std::string Physics::LayerToName(int layer) {
    PhysicsSystem* system = System();
    // Name returns a reference, in the fallback case into the temporary; returning a string by
    // value copies it before the temporary goes away.
    return system ? system->Layers().Name(layer) : PhysicsLayers().Name(layer);
}

LayerMask Physics::GetMask(std::initializer_list<std::string_view> names) {
    PhysicsSystem* system = System();
    return system ? system->Layers().GetMask(names) : PhysicsLayers().GetMask(names);
}

}  // namespace ck
