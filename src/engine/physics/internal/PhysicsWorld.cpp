/*
 * Forwards a world's public calls to the implementation object it owns and adds the checks that
 * belong at this boundary. Scene queries first test whether the world is closing and come back
 * empty if so. Otherwise they flush pending component changes and sync transforms, so that Bullet
 * agrees with the scene before a ray or shape is tested. A query's trigger choice is resolved to a
 * plain bool here, with the system's settings as fallback. Gravity, stepping and body counts pass
 * straight through, without a flush.
 */
#include "casualkit/engine/physics/PhysicsWorld.h"

#include "casualkit/engine/physics/internal/PhysicsInternal.h"

#include <algorithm>

namespace ck {

PhysicsWorld::PhysicsWorld(PhysicsSystem& system, PhysicsWorldId id, std::uint32_t sceneHandle)
    : m_id(id), m_sceneHandle(sceneHandle), m_impl(std::make_unique<physics::WorldImpl>(system, *this)) {}

PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::IsValid() const {
    return !m_impl->closing;
}

bool PhysicsWorld::Simulate(float dt) {
    return m_impl->Simulate(dt);
}

void PhysicsWorld::SyncTransforms() {
    Prepare();
}

// Const because the implementation sits behind a pointer, which lets const queries bring it up to
// date. The flush goes first, so that what it adds is there for the sync.
void PhysicsWorld::Prepare() const {
    if (IsValid()) {
        m_impl->System().Flush();
        m_impl->Sync(0, false);
    }
}

Vec3 PhysicsWorld::Gravity() const {
    return physics::FromBt(m_impl->Bullet().getGravity());
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    m_impl->SetGravity(gravity);
}

namespace {

bool HitsTriggers(const physics::WorldImpl& world, TriggerQuery triggers) {
    switch (triggers) {
        case TriggerQuery::Ignore:
            return false;
        case TriggerQuery::Collide:
            return true;
        case TriggerQuery::UseDefault:
            // The setting is read at each call, so a change counts from the next query on.
            break;
    }
    return world.System().Settings().queriesHitTriggers;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask, TriggerQuery triggers) const {
    if (!IsValid()) {
        return std::nullopt;
    }
    Prepare();
    return m_impl->Raycast(origin, direction, maxDistance, mask, HitsTriggers(*m_impl, triggers));
}

void PhysicsWorld::RaycastBatch(std::span<const RaycastCommand> commands,
                                std::span<std::optional<RaycastHit>> results, unsigned threads) const {
    // With 10 commands and 8 results, 8 rays are cast. Surplus results stay untouched, except in a
    // closing world, which resets the whole span.
    const std::size_t count = std::min(commands.size(), results.size());
    if (!IsValid()) {
        std::fill(results.begin(), results.end(), std::nullopt);
        return;
    }
    // One flush and sync serves the whole batch.
    Prepare();
    m_impl->RaycastBatch(commands.first(count), results.first(count), threads,
                         m_impl->System().Settings().queriesHitTriggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, TriggerQuery triggers) const {
    if (!IsValid()) {
        return {};
    }
    Prepare();
    return m_impl->RaycastAll(origin, direction, maxDistance, mask, HitsTriggers(*m_impl, triggers));
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, LayerMask mask,
                                                   TriggerQuery triggers) const {
    if (!IsValid()) {
        return std::nullopt;
    }
    Prepare();
    return m_impl->SphereCast(origin, radius, direction, maxDistance, mask, HitsTriggers(*m_impl, triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   TriggerQuery triggers) const {
    // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
    if (!IsValid() || !(radius > 0)) {
        return {};
    }
    Prepare();
    btSphereShape sphere(radius);
    return m_impl->Overlap(sphere, btTransform(btQuaternion::getIdentity(), physics::ToBt(center)), mask,
                           HitsTriggers(*m_impl, triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                const Quat& orientation, LayerMask mask,
                                                TriggerQuery triggers) const {
    if (!IsValid()) {
        return {};
    }
    Prepare();
    // Negative extents lose their sign and flat ones grow to 1e-4, so the box keeps some thickness
    // on each axis.
    const Vec3 half = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
    btBoxShape box(physics::ToBt(half));
    // The margin may take up at most half the thinnest extent: (1, 0.05, 1) gives 0.025, while (1,
    // 1, 1) keeps 0.04.
    box.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return m_impl->Overlap(box, physics::ToBt(center, glm::normalize(orientation)), mask,
                           HitsTriggers(*m_impl, triggers));
}

std::size_t PhysicsWorld::BodyCount() const {
    return m_impl->BodyCount();
}
std::size_t PhysicsWorld::AwakeBodyCount() const {
    return m_impl->AwakeBodyCount();
}

}  // namespace ck
