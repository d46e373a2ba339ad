#pragma once

// Engine-internal: the Bullet side of the physics layer. Only src/engine/*.cpp include this header.

#include "casualkit/engine/core/Flags.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/Collision.h"
#include "casualkit/engine/physics/Joint.h"
#include "casualkit/engine/physics/PhysicsSystem.h"
#include "casualkit/engine/physics/PhysicsWorld.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>

#include <btBulletCollisionCommon.h>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ck::physics {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

/// A transform version sum that matches nothing: forces the next sync to take the placement in.
inline constexpr std::uint64_t kStale = ~std::uint64_t{0};

/// Sum of the versions of `t` and its parents, up to (not including) `stop`. Versions only grow, so
/// the sum changes whenever anything on the chain moves; a change of the chain itself comes with a
/// hierarchy notification, which marks the placement stale.
inline std::uint64_t ChainVersion(const Transform& t, const Transform* stop = nullptr) {
    std::uint64_t sum = 0;
    for (const Transform* at = &t; at != nullptr && at != stop; at = at->Parent()) {
        sum += at->Version();
    }
    return sum;
}

/// Bits of a Bullet object's user index 2, read by the pair filter and the queries.
enum class ObjectBits : std::int32_t {
    None = 0,
    Body = 1,        // the object is a body (user pointer: BodyState), else a collider (ColliderState)
    Dynamic = 2,     // moved by the solver
    HasBody = 4,     // a body or a trigger attached to one
    Trigger = 8,     // reports overlaps, no response
    NoCollide = 16,  // the body's detectCollisions is off
};

}  // namespace ck::physics

namespace ck {
template <>
inline constexpr bool kFlagEnum<physics::ObjectBits> = true;
}  // namespace ck

namespace ck::physics {

/// The bits a Bullet object carries in its user index 2.
inline ObjectBits BitsOf(const btCollisionObject& object) {
    return static_cast<ObjectBits>(object.getUserIndex2());
}
inline void SetBits(btCollisionObject& object, ObjectBits bits) {
    object.setUserIndex2(static_cast<int>(bits));
}

/// The collider fields a shape is built from; a change of any of them rebuilds the shape.
struct ShapeParams {
    ColliderShape kind = ColliderShape::Box;
    Vec3 center{0};
    Vec3 size{0};  // box: size; sphere: (radius, 0, 0); capsule: (radius, height, direction)
    std::uint32_t meshVersion = 0;
    bool convex = false;

    friend bool operator==(const ShapeParams&, const ShapeParams&) = default;
};

struct BodyState;
struct JointState;
class WorldImpl;

/// A collider in a world: a solid member of a body's shape, a trigger attached to a body, or a
/// standalone static collider or trigger with a Bullet object of its own.
struct ColliderState {
    Collider* component = nullptr;
    SceneObject* object = nullptr;  // the component's object
    ObjectId componentId;
    WorldImpl* world = nullptr;
    BodyState* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;        // vertices of a triangle-mesh shape
    std::unique_ptr<btCollisionObject> carrier;  // Bullet object of a standalone collider or trigger
    ShapeParams params;
    Vec3 scale{1};                     // object scale the shape was built for
    float volume = 0;                  // for the centre of mass
    std::uint64_t version = kStale;    // ChainVersion at the last sync (members: up to the body)
    std::vector<std::uint32_t> pairs;  // the contact pairs it is in (indices in the world's pool)
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    std::size_t listIndex = 0;  // in the world's standalone list
    int layer = 0;
    bool trigger = false;

    bool IsMember() const { return body != nullptr && carrier == nullptr; }
};

/// A body in a world.
struct BodyState {
    RigidBody* component = nullptr;
    SceneObject* object = nullptr;  // the component's object
    ObjectId componentId;
    WorldImpl* world = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> ownShape;  // compound or empty shape; else the member's shape
    std::vector<ColliderState*> members;         // solid colliders, in compound child order
    std::vector<ColliderState*> triggers;        // trigger colliders attached to the body
    std::vector<JointState*> joints;             // joints that use this body
    Vec3 com{0};                                 // centre of mass in the object's rotated frame, metres
    Vec3 scale{1};
    Vec3 preStepVelocity{0};
    std::uint64_t version = kStale;
    std::size_t listIndex = 0;
    std::uint32_t order = 0;  // non-zero id in its world
    int depth = 0;
    int layer = 0;
    // Fields as last applied to Bullet.
    float mass = -1;
    float drag = -1;
    float angularDrag = -1;
    float dampingStep = -1;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
    bool useGravity = true;
    bool kinematic = false;
    bool detectCollisions = true;
    bool inWorld = false;
    bool wasActive = false;  // awake at the start of the step
    bool moved = false;      // MovePosition / MoveRotation this step
    bool dirty = false;      // shape to rebuild

    SceneObject& Object() const { return *object; }
    /// Placement of the body's centre-of-mass frame for an object placement.
    btTransform Frame(const Vec3& position, const Quat& rotation) const {
        return ToBt(position + rotation * com, rotation);
    }
};

/// A joint in a world.
struct JointState {
    Joint* component = nullptr;
    ObjectId componentId;
    WorldImpl* world = nullptr;
    BodyState* own = nullptr;
    BodyState* other = nullptr;                     // null: the world
    std::unique_ptr<btTypedConstraint> constraint;  // null for springs (forces, applied each step)
};

/// Gives the internal code access to the components' private physics fields.
struct Access {
    using JointFrames = Joint::Frames;
    static ColliderState*& State(Collider& c) { return c.m_state; }
    static BodyState*& State(RigidBody& b) { return b.m_state; }
    static JointState*& State(Joint& j) { return j.m_state; }
    static bool& Queued(Collider& c) { return c.m_queued; }
    static bool& Queued(RigidBody& b) { return b.m_queued; }
    static bool& Queued(Joint& j) { return j.m_queued; }
    static bool Destroyed(const RigidBody& b) { return b.m_destroyed; }
    static Vec3& SavedVelocity(RigidBody& b) { return b.m_velocity; }
    static Vec3& SavedAngularVelocity(RigidBody& b) { return b.m_angularVelocity; }
    static std::optional<Vec3>& MovePosition(RigidBody& b) { return b.m_movePosition; }
    static std::optional<Quat>& MoveRotation(RigidBody& b) { return b.m_moveRotation; }
    static std::optional<Joint::Frames>& Frames(Joint& j) { return j.m_frames; }
};

/// Pair filter of a world: the collision matrix (through Bullet's group and mask), then which kinds
/// of object meet: something dynamic always meets; otherwise only a trigger and something with a body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

/// The shape of a collider at a scale, centred on the collider's centre.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    float volume = 0;
};
/// The fields of `collider` that its shape depends on.
ShapeParams ParamsOf(const Collider& collider);
/// Builds the Bullet shape of a collider for an object scale. `convexOnly` turns a triangle mesh
/// into its convex hull (bodies and triggers cannot use triangle meshes).
BuiltShape BuildShape(const Collider& collider, const Vec3& scale, bool convexOnly);

/// One side of a contact as the callbacks see it.
struct ContactSide {
    Collider* collider = nullptr;
    RigidBody* body = nullptr;
    SceneObject* colliderObject = nullptr;
    SceneObject* bodyObject = nullptr;  // set only when it differs from colliderObject
};

/// The Bullet world and everything in it. PhysicsWorld is its public face; PhysicsSystem decides
/// what goes where. Split by concern: PhysicsWorldImpl.cpp (structure), PhysicsStep.cpp (sync,
/// step, write-back), PhysicsContacts.cpp, PhysicsQueries.cpp, PhysicsShapes.cpp.
class WorldImpl {
public:
    WorldImpl(PhysicsSystem& system, PhysicsWorld& facade);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    PhysicsSystem& System() const { return m_system; }
    PhysicsWorld& Facade() const { return m_facade; }
    btDiscreteDynamicsWorld& Bullet() const { return *m_world; }

    // Structure.
    BodyState& AddBody(RigidBody& component);
    /// Takes the body out with its colliders and joints (contact exits delivered).
    void RemoveBody(BodyState& body);
    ColliderState& AddCollider(Collider& component, BodyState* body);
    void RemoveCollider(ColliderState& collider);
    /// Builds the joint; false (and nothing built) when the bodies cannot take it.
    bool AddJoint(Joint& component, BodyState& own, BodyState* other);
    void RemoveJoint(JointState& joint);
    /// Rebuilds a body's shape, centre of mass and mass from its members now.
    void RebuildBody(BodyState& body);
    /// Rebuilds the bodies whose members changed.
    void RebuildDirty();
    /// The object of a body or collider changed parent: take its placement (and depth) in again.
    void MarkMoved(BodyState& body);
    void MarkMoved(ColliderState& collider);
    /// Applies changed RigidBody fields to Bullet.
    void ConfigureBody(BodyState& body, float dt);
    /// Brings one body up to date with its fields, placement and colliders (calls on a RigidBody).
    void SyncOne(BodyState& body);
    void ApplySettings();
    void SetGravity(const Vec3& gravity);
    /// Re-adds every object so that a changed collision matrix takes effect.
    void RefreshFilters();
    /// Drops everything without callbacks (the world is going away).
    void Clear();

    ColliderState* ColliderAt(const btCollisionObject* object, int childIndex) const;
    bool IsLive(std::uint32_t slot, std::uint32_t generation) const {
        return slot < m_slots.size() && m_slots[slot].generation == generation && m_slots[slot].state;
    }
    ContactSide SideOf(const ColliderState& collider) const;
    std::size_t BodyCount() const { return m_bodies.size(); }
    std::size_t AwakeBodyCount() const;

    // Stepping.
    bool Simulate(float dt);
    /// Takes moved objects and changed fields in; `forStep` also applies pending moves and notes which
    /// bodies are awake.
    void Sync(float dt, bool forStep);

    // Queries.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      LayerMask mask, bool triggers);
    /// Rays that only read the world, so that several threads can cast at once (the world's own ray
    /// test cannot: its broadphase walk shares one stack). `triggersByDefault` answers UseDefault.
    void RaycastBatch(std::span<const RaycastCommand> commands, std::span<std::optional<RaycastHit>> results,
                      unsigned threads, bool triggersByDefault) const;
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       LayerMask mask, bool triggers);
    std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance, LayerMask mask, bool triggers);
    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& placement, LayerMask mask,
                                   bool triggers);

    bool closing = false;  // its scene is unloading: no more steps, queries or callbacks

private:
    struct Slot {
        std::unique_ptr<ColliderState> state;
        std::uint32_t generation = 1;
    };
    struct Pair {
        ColliderState* a = nullptr;  // the lower slot; null: a free entry of the pool
        ColliderState* b = nullptr;
        std::uint32_t stamp = 0;
        bool trigger = false;
        bool announced = false;  // its enter has been delivered
    };
    struct RawPoint {
        Vec3 onA;
        Vec3 onB;
        Vec3 normal;  // from b towards a
        float distance;
    };
    struct PendingExit {
        ContactSide a;
        ContactSide b;
        bool trigger;
    };
    struct Event {
        std::uint32_t pair;
        std::uint32_t slotA, generationA, slotB, generationB;
        Vec3 velocityA, velocityB;
        std::uint32_t firstPoint, pointCount;
        ContactPhase phase;
        bool trigger;
    };

    // Structure helpers (PhysicsWorldImpl.cpp).
    void AddToBullet(BodyState& body);
    void RemoveFromBullet(BodyState& body);
    void AddToBullet(ColliderState& collider);
    void RemoveFromBullet(ColliderState& collider);
    void ApplyMass(BodyState& body);
    void BuildShapeOf(ColliderState& collider, const Vec3& scale);
    void FreeCollider(ColliderState& collider);
    void TearDownJoints(BodyState& body);
    Vec3 BodyVelocity(const BodyState* body) const;

    // Step helpers (PhysicsStep.cpp).
    void SyncBody(BodyState& body, float dt, bool forStep);
    void SyncStandalone(ColliderState& collider);
    void MoveMembers(BodyState& body);
    void ApplySprings();
    void WriteBack();
    void SortBodies();

    // Contacts (PhysicsContacts.cpp).
    void GatherContacts();
    void DeliverEvents();
    void Deliver(ContactPhase phase, bool trigger, const ContactSide& self, const ContactSide& other,
                 const Vec3& relativeVelocity, std::span<const RawPoint> points, bool flip);
    bool Receives(const SceneObject& object) const;
    /// The pair of two colliders, made when they had none; `made` tells which.
    std::uint32_t PairOf(ColliderState& a, ColliderState& b, bool& made);
    void FreePair(std::uint32_t index);
    /// Ends every contact pair of `collider`; the exits of those already entered go to `exits`.
    void TakePairsOf(ColliderState& collider, std::vector<PendingExit>& exits);
    /// Delivers exits taken from the world (after it has been brought to a consistent state).
    void DeliverExits(const std::vector<PendingExit>& exits);

    PhysicsSystem& m_system;
    PhysicsWorld& m_facade;
    PairFilter m_filter;
    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    std::vector<std::unique_ptr<BodyState>> m_bodies;
    std::vector<BodyState*> m_writeOrder;  // bodies by depth, parents first
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<ColliderState*> m_standalone;
    std::vector<std::unique_ptr<JointState>> m_joints;

    // Contact pairs: a pool, found through the colliders' own lists (a collider touches few others).
    std::vector<Pair> m_pairs;
    std::vector<std::uint32_t> m_freePairs;
    std::vector<Event> m_events;
    std::vector<RawPoint> m_points;
    // Reused for every delivery so that the point lists keep their capacity; one per nesting level,
    // since a callback may end contacts (and so deliver) while an outer delivery is still running.
    std::vector<std::unique_ptr<Collision>> m_scratch;
    std::size_t m_depth = 0;

    std::uint32_t m_stamp = 0;
    std::uint32_t m_nextOrder = 1;
    float m_lastDt = 0.02f;
    bool m_writeOrderDirty = false;
    bool m_stepping = false;
};

}  // namespace ck::physics
