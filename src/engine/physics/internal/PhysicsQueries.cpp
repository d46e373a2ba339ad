// Queries against a world: rays, sphere casts and overlaps, filtered by layer mask and trigger flag.
//
// Bullet's broadphase filter is given the layers of everything a Bullet object holds (a compound
// body may hold colliders on several layers); the exact test per collider is made when a hit is
// reported, once the child collider is known.

#include "casualkit/engine/physics/internal/PhysicsInternal.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace ck::physics {
namespace {

int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

btVector3 WorldNormal(const btVector3& normal, bool inWorldSpace, const btCollisionObject& object) {
    return inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal;
}

// A Bullet query callback that only takes what the layer mask and the trigger flag let through.
template <class Callback>
struct Filtered : Callback {
    Filtered(const WorldImpl& w, LayerMask m, bool t) : world(w), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto layers = static_cast<LayerMask>(object.getUserIndex());
        return (layers & mask) != 0 && (triggers || !HasAny(BitsOf(object), ObjectBits::Trigger));
    }
    /// The collider behind a reported hit, when its own layer is in the mask.
    ColliderState* Accept(const btCollisionObject* object, int child) const {
        ColliderState* collider = world.ColliderAt(object, child);
        return collider != nullptr && (mask & (LayerMask{1} << collider->layer)) != 0 ? collider : nullptr;
    }

    const WorldImpl& world;
    LayerMask mask;
    bool triggers;
};

struct ClosestRay : Filtered<btCollisionWorld::RayResultCallback> {
    using Filtered::Filtered;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderState* collider = Accept(result.m_collisionObject, ChildOf(result.m_localShapeInfo));
        if (collider == nullptr) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = collider;
        normal = WorldNormal(result.m_hitNormalLocal, normalInWorldSpace, *result.m_collisionObject);
        return result.m_hitFraction;
    }

    ColliderState* hit = nullptr;
    btVector3 normal{0, 0, 0};
};

struct AllRay : Filtered<btCollisionWorld::RayResultCallback> {
    struct Hit {
        float fraction;
        ColliderState* collider;
        btVector3 normal;
    };
    using Filtered::Filtered;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderState* collider = Accept(result.m_collisionObject, ChildOf(result.m_localShapeInfo));
        if (collider == nullptr) {
            return m_closestHitFraction;
        }
        const Hit found{result.m_hitFraction, collider,
                        WorldNormal(result.m_hitNormalLocal, normalInWorldSpace, *result.m_collisionObject)};
        // A triangle mesh reports every triangle it crosses: keep the nearest per collider.
        const auto it =
            std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.collider == collider; });
        if (it == hits.end()) {
            hits.push_back(found);
        } else if (found.fraction < it->fraction) {
            *it = found;
        }
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;
    }

    std::vector<Hit> hits;
};

struct ClosestSweep : Filtered<btCollisionWorld::ConvexResultCallback> {
    using Filtered::Filtered;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ColliderState* collider = Accept(result.m_hitCollisionObject, ChildOf(result.m_localShapeInfo));
        // A hit at the very start is a collider the sphere already overlaps: not reported.
        if (collider == nullptr || result.m_hitFraction <= 0) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        hit = collider;
        point = result.m_hitPointLocal;  // world space for convex casts
        normal = WorldNormal(result.m_hitNormalLocal, normalInWorldSpace, *result.m_hitCollisionObject);
        return result.m_hitFraction;
    }

    ColliderState* hit = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

struct Overlaps : Filtered<btCollisionWorld::ContactResultCallback> {
    Overlaps(const WorldImpl& w, const btCollisionObject& p, LayerMask m, bool t)
        : Filtered(w, m, t), probe(p) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int /*part0*/,
                             int /*index0*/, const btCollisionObjectWrapper* wrapper1, int /*part1*/,
                             int /*index1*/) override {
        if (point.getDistance() > 0) {
            return 0;
        }
        // The wrapper of a compound's child carries the child's index.
        const btCollisionObjectWrapper* other =
            wrapper0->getCollisionObject() == &probe ? wrapper1 : wrapper0;
        ColliderState* collider = Accept(other->getCollisionObject(), other->m_index);
        if (collider != nullptr &&
            std::find(found.begin(), found.end(), collider->component) == found.end()) {
            found.push_back(collider->component);
        }
        return 0;
    }

    const btCollisionObject& probe;
    std::vector<Collider*> found;
};

// The ray's length, or nothing when the query cannot hit anything.
std::optional<float> Reach(const Vec3& direction, float maxDistance) {
    if (!(maxDistance > 0) || glm::dot(direction, direction) < 1e-12f) {
        return std::nullopt;
    }
    return std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
}

// Rays per claim of a batch thread: large enough that claiming costs nothing, small enough that the
// threads finish together.
constexpr std::size_t kBatchBlock = 64;

// One ray of a batch, walked without touching the world's own state. Bullet's world ray test walks
// the broadphase trees with a stack the broadphase owns, so two threads casting at once corrupt each
// other's walk (in this Bullet build more than half of the rays of a four-thread run came back
// wrong). This walks the same two trees with the caller's stack and tests each candidate with
// rayTestSingle, which keeps its state on the stack, as the world's own test does.
struct IsolatedRay : btDbvt::ICollide {
    IsolatedRay(const btVector3& from, const btVector3& to, ClosestRay& result)
        : fromTransform(btQuaternion::getIdentity(), from),
          toTransform(btQuaternion::getIdentity(), to),
          callback(result) {}

    void Process(const btDbvtNode* leaf) override {
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        if (callback.m_closestHitFraction == 0 || !callback.needsCollision(proxy)) {
            return;
        }
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        // Boxes and balls, the usual static scenery, are solved exactly: several times faster than
        // Bullet's general convex cast, which they otherwise go through.
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                HitBox(*object, static_cast<const btBoxShape&>(*shape));
                return;
            case SPHERE_SHAPE_PROXYTYPE:
                HitSphere(*object, static_cast<const btSphereShape&>(*shape));
                return;
            default:
                btCollisionWorld::rayTestSingle(fromTransform, toTransform, object, shape,
                                                object->getWorldTransform(), callback);
        }
    }

    // The slab test in the box's own frame. A ray that starts inside reports nothing, as Bullet's.
    void HitBox(const btCollisionObject& object, const btBoxShape& box) {
        const btTransform& placement = object.getWorldTransform();
        const btVector3 from = placement.invXform(fromTransform.getOrigin());
        const btVector3 delta = placement.invXform(toTransform.getOrigin()) - from;
        const btVector3 half = box.getHalfExtentsWithMargin();
        btScalar enter = 0;
        btScalar leave = 1;
        int enterAxis = -1;
        for (int axis = 0; axis < 3; ++axis) {
            if (delta[axis] == 0) {
                if (from[axis] < -half[axis] || from[axis] > half[axis]) {
                    return;
                }
                continue;
            }
            btScalar near = (-half[axis] - from[axis]) / delta[axis];
            btScalar far = (half[axis] - from[axis]) / delta[axis];
            if (near > far) {
                std::swap(near, far);
            }
            if (near > enter) {
                enter = near;
                enterAxis = axis;
            }
            leave = std::min(leave, far);
            if (enter > leave) {
                return;
            }
        }
        if (enterAxis < 0 || enter >= callback.m_closestHitFraction) {
            return;  // starts inside, or something nearer was hit already
        }
        btVector3 normal(0, 0, 0);
        normal[enterAxis] = delta[enterAxis] > 0 ? -1 : 1;
        Report(object, placement.getBasis() * normal, enter);
    }

    void HitSphere(const btCollisionObject& object, const btSphereShape& sphere) {
        const btVector3 centre = object.getWorldTransform().getOrigin();
        const btVector3 from = fromTransform.getOrigin();
        const btVector3 delta = toTransform.getOrigin() - from;
        const btVector3 offset = from - centre;
        const btScalar radius = sphere.getRadius();
        const btScalar a = delta.dot(delta);
        const btScalar b = offset.dot(delta);
        const btScalar c = offset.dot(offset) - radius * radius;
        if (c <= 0) {
            return;  // starts inside
        }
        const btScalar discriminant = b * b - a * c;
        if (discriminant < 0) {
            return;
        }
        const btScalar t = (-b - std::sqrt(discriminant)) / a;
        if (t < 0 || t > 1 || t >= callback.m_closestHitFraction) {
            return;
        }
        Report(object, (offset + delta * t).normalized(), t);
    }

    void Report(const btCollisionObject& object, const btVector3& worldNormal, btScalar fraction) {
        btCollisionWorld::LocalRayResult result(&object, nullptr, worldNormal, fraction);
        callback.addSingleResult(result, true);
    }

    btTransform fromTransform;
    btTransform toTransform;
    ClosestRay& callback;
};

using NodeStack = btAlignedObjectArray<const btDbvtNode*>;

std::optional<RaycastHit> CastIsolated(const WorldImpl& world, const btDbvtBroadphase& broadphase,
                                       const RaycastCommand& command, bool triggers, NodeStack& stack) {
    const std::optional<float> reach = Reach(command.direction, command.maxDistance);
    if (!reach) {
        return std::nullopt;
    }
    const Vec3 unit = glm::normalize(command.direction);
    const btVector3 from = ToBt(command.origin);
    const btVector3 to = ToBt(command.origin + unit * *reach);
    ClosestRay callback(world, command.mask, triggers);
    IsolatedRay walk(from, to, callback);
    // The same set-up as the world's own ray test: inverse direction, signs and length of the ray.
    btVector3 inverse;
    unsigned signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = unit[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / unit[axis];
        signs[axis] = inverse[axis] < 0;
    }
    const btVector3 none(0, 0, 0);
    for (const btDbvt& tree : broadphase.m_sets) {
        tree.rayTestInternal(tree.m_root, from, to, inverse, signs, *reach, none, none, stack, walk);
    }
    if (callback.hit == nullptr) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.distance = callback.m_closestHitFraction * *reach;
    hit.point = command.origin + unit * hit.distance;
    hit.normal = math::Normalized(FromBt(callback.normal));
    hit.collider = callback.hit->component;
    return hit;
}

}  // namespace

void WorldImpl::RaycastBatch(std::span<const RaycastCommand> commands,
                             std::span<std::optional<RaycastHit>> results, unsigned threads,
                             bool triggersByDefault) const {
    const auto& broadphase = static_cast<const btDbvtBroadphase&>(*m_broadphase);
    const auto cast = [&](std::size_t begin, std::size_t end) {
        thread_local NodeStack stack;
        for (std::size_t i = begin; i < end; ++i) {
            const RaycastCommand& command = commands[i];
            const bool triggers = command.triggers == TriggerQuery::UseDefault
                                      ? triggersByDefault
                                      : command.triggers == TriggerQuery::Collide;
            results[i] = CastIsolated(*this, broadphase, command, triggers, stack);
        }
    };
    const std::size_t blocks = (commands.size() + kBatchBlock - 1) / kBatchBlock;
    const std::size_t workers = std::min<std::size_t>(std::max(threads, 1u), blocks);
    if (workers <= 1) {
        cast(0, commands.size());
        return;
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t block = next++; block < blocks; block = next++) {
            cast(block * kBatchBlock, std::min(commands.size(), (block + 1) * kBatchBlock));
        }
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(workers - 1);
    for (std::size_t i = 1; i < workers; ++i) {
        helpers.emplace_back(work);
    }
    work();
}

std::optional<RaycastHit> WorldImpl::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                             LayerMask mask, bool triggers) {
    // The same walk as a batch's, so that one ray and a batch of them always agree.
    thread_local NodeStack stack;
    return CastIsolated(*this, static_cast<const btDbvtBroadphase&>(*m_broadphase),
                        RaycastCommand{origin, direction, maxDistance, mask}, triggers, stack);
}

std::vector<RaycastHit> WorldImpl::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              LayerMask mask, bool triggers) {
    std::vector<RaycastHit> out;
    const std::optional<float> reach = Reach(direction, maxDistance);
    if (!reach) {
        return out;
    }
    const Vec3 unit = glm::normalize(direction);
    AllRay callback(*this, mask, triggers);
    m_world->rayTest(ToBt(origin), ToBt(origin + unit * *reach), callback);
    std::stable_sort(callback.hits.begin(), callback.hits.end(),
                     [](const AllRay::Hit& a, const AllRay::Hit& b) { return a.fraction < b.fraction; });
    out.reserve(callback.hits.size());
    for (const AllRay::Hit& h : callback.hits) {
        RaycastHit hit;
        hit.distance = h.fraction * *reach;
        hit.point = origin + unit * hit.distance;
        hit.normal = math::Normalized(FromBt(h.normal));
        hit.collider = h.collider->component;
        out.push_back(hit);
    }
    return out;
}

std::optional<RaycastHit> WorldImpl::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                float maxDistance, LayerMask mask, bool triggers) {
    const std::optional<float> reach = Reach(direction, maxDistance);
    if (!reach || !(radius > 0)) {
        return std::nullopt;
    }
    const Vec3 unit = glm::normalize(direction);
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * *reach));
    ClosestSweep callback(*this, mask, triggers);
    m_world->convexSweepTest(&sphere, from, to, callback, 0);
    if (callback.hit == nullptr) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.distance = callback.m_closestHitFraction * *reach;
    hit.point = FromBt(callback.point);
    hit.normal = math::Normalized(FromBt(callback.normal));
    hit.collider = callback.hit->component;
    return hit;
}

std::vector<Collider*> WorldImpl::Overlap(btCollisionShape& shape, const btTransform& placement,
                                          LayerMask mask, bool triggers) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(placement);
    Overlaps callback(*this, probe, mask, triggers);
    m_world->contactTest(&probe, callback);
    return std::move(callback.found);
}

}  // namespace ck::physics
