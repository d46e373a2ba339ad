// The structure of a physics world: bodies, colliders and joints going in and out of Bullet.

#include "casualkit/engine/physics/CharacterJoint.h"
#include "casualkit/engine/physics/SpringJoint.h"
#include "casualkit/engine/physics/internal/PhysicsInternal.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ck::physics {
namespace {

// Inertia of a body without colliders: that of a 1 m ball of its mass.
constexpr float kEmptyInertiaPerKg = 0.1f;
// Bullet reads a mass of zero as "cannot move", so a dynamic body must stay above it.
constexpr float kMinMass = 1e-6f;

// Counts ancestors: a root gets 0, its grandchild 2. Wherever a body's depth is taken, the write
// order is marked stale too.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* at = t.Parent(); at != nullptr; at = at->Parent()) {
        ++depth;
    }
    return depth;
}

// Layer 3 gives 8. The index must be smaller than the mask's width in bits.
int LayerBit(int layer) {
    return static_cast<int>(LayerMask{1} << layer);
}

// Bullet damping is a fraction lost per second, applied as v *= (1 - d)^step; drag divides the
// velocity by (1 + drag × step) each step. The two agree for one step length.
float DampingFor(float drag, float step) {
    // A step of zero would divide by zero below, so it gives no damping instead.
    if (drag <= 0 || step <= 0) {
        return 0;
    }
    return 1.f - std::pow(1.f / (1.f + drag * step), 1.f / step);
}

// Freezing only x gives (0, 1, 1). Multiplying a velocity or an impulse by the result cancels the
// frozen axes and leaves the others alone.
btVector3 Factor(RigidBodyConstraints c, RigidBodyConstraints x, RigidBodyConstraints y,
                 RigidBodyConstraints z) {
    return {HasAll(c, x) ? 0.f : 1.f, HasAll(c, y) ? 0.f : 1.f, HasAll(c, z) ? 0.f : 1.f};
}

}  // namespace

// Each test before the last two only refuses pairs. What is left passes if a dynamic body takes
// part, or if a trigger meets something tied to a body.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Both directions must agree: one mask that leaves out the other's group is enough to drop the
    // pair.
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
        return false;
    }
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    // The bits of both sides are merged, so the tests below ask what the pair has as a whole, not
    // which side has it.
    const ObjectBits bits = BitsOf(*objectA) | BitsOf(*objectB);
    if (HasAny(bits, ObjectBits::NoCollide)) {
        return false;
    }
    // A body without solid colliders has nothing to touch with (its triggers are objects of their
    // own): its pairs would only cost the near phase. A body gaining a collider is added anew.
    if (objectA->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE ||
        objectB->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
        return false;
    }
    // A body never meets its own attached triggers (they share the body's order as user index 3).
    const int ownerA = objectA->getUserIndex3();
    // Zero marks a collider without a body, so two of those are not mistaken for parts of the same
    // one.
    if (ownerA != 0 && ownerA == objectB->getUserIndex3()) {
        return false;
    }
    if (HasAny(bits, ObjectBits::Dynamic)) {
        return true;
    }
    // A kinematic body in a static trigger passes, as one side brings Trigger and the other
    // HasBody. Two static triggers fail for want of a body, and a kinematic body against a static
    // wall fails for want of a trigger.
    return HasAll(bits, ObjectBits::Trigger | ObjectBits::HasBody);
}

// Bullet's world works through raw pointers to the other four parts. They are therefore made
// before it and have to outlive it.
WorldImpl::WorldImpl(PhysicsSystem& system, PhysicsWorld& facade) : m_system(system), m_facade(facade) {
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    // With a callback set, Bullet no longer does its own group and mask test, which is why
    // PairFilter begins with one. Bullet keeps the address of m_filter, so the filter must last as
    // long as the pair cache uses it.
    m_world->getPairCache()->setOverlapFilterCallback(&m_filter);
    ApplySettings();
}

// Empties the world while its members still exist, as Bullet holds raw pointers to the bodies,
// carriers and constraints freed here.
WorldImpl::~WorldImpl() {
    Clear();
}

// Constraints leave Bullet before the bodies they link, and each object is taken out of Bullet
// before its memory is freed.
void WorldImpl::Clear() {
    // Components normally leave before their world does; any still here are detached quietly.
    for (const auto& joint : m_joints) {
        if (joint->constraint) {
            m_world->removeConstraint(joint->constraint.get());
        }
        // The component may have been destroyed already. Its state pointer is written only if the
        // id still resolves to this very object.
        if (Object::Resolve(joint->componentId) == joint->component) {
            Access::State(*joint->component) = nullptr;
        }
    }
    m_joints.clear();
    for (auto& body : m_bodies) {
        if (body->inWorld) {
            m_world->removeRigidBody(body->body.get());
        }
        if (Object::Resolve(body->componentId) == body->component) {
            Access::State(*body->component) = nullptr;
        }
    }
    for (ColliderState* collider : m_standalone) {
        m_world->removeCollisionObject(collider->carrier.get());
    }
    // Slots own the state of members and standalone colliders alike, so this loop unhooks both. A
    // freed slot has no state and is passed over.
    for (Slot& slot : m_slots) {
        if (slot.state && Object::Resolve(slot.state->componentId) == slot.state->component) {
            Access::State(*slot.state->component) = nullptr;
        }
    }
    m_standalone.clear();
    m_bodies.clear();
    m_writeOrder.clear();
    m_slots.clear();
    m_freeSlots.clear();
    // Pairs still open are dropped without delivering exits, unlike in RemoveBody and
    // RemoveCollider.
    m_pairs.clear();
    m_freePairs.clear();
    m_events.clear();
}

// Brings existing bodies and colliders in line with the settings. Those added later read the same
// values in AddBody and AddCollider. Layer masks are not covered here; RefreshFilters renews them.
void WorldImpl::ApplySettings() {
    const PhysicsSettings& settings = m_system.Settings();
    SetGravity(settings.gravity);
    // A count of zero or less becomes 1, so the solver runs at least once per step.
    m_world->getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    for (auto& body : m_bodies) {
        btRigidBody& rb = *body->body;
        rb.setSleepingThresholds(settings.sleepLinearVelocity, settings.sleepAngularVelocity);
        rb.setFriction(settings.friction);
        rb.setRestitution(settings.bounciness);
    }
    for (ColliderState* collider : m_standalone) {
        collider->carrier->setFriction(settings.friction);
        collider->carrier->setRestitution(settings.bounciness);
    }
}

void WorldImpl::SetGravity(const Vec3& gravity) {
    m_world->setGravity(ToBt(gravity));
    // Bullet only tells awake bodies; sleeping ones would wake up with the old gravity.
    for (auto& body : m_bodies) {
        // Bodies that opted out keep the zero gravity ConfigureBody gave them.
        if (body->useGravity) {
            body->body->setGravity(ToBt(gravity));
        }
    }
}

// Bullet takes an object's group and mask at insertion, so new collision masks take effect by
// removing and adding each object again. A body that has not entered yet is skipped, as it reads
// the masks when it does.
void WorldImpl::RefreshFilters() {
    for (auto& body : m_bodies) {
        if (body->inWorld) {
            RemoveFromBullet(*body);
            AddToBullet(*body);
        }
    }
    for (ColliderState* collider : m_standalone) {
        RemoveFromBullet(*collider);
        AddToBullet(*collider);
    }
}

// ---------------------------------------------------------------------------------------------------
// Bodies

BodyState& WorldImpl::AddBody(RigidBody& component) {
    // Held by pointer so that its address stays fixed while m_bodies grows and reorders. The
    // component, Bullet's user pointer and the colliders all refer to it.
    auto owned = std::make_unique<BodyState>();
    BodyState& state = *owned;
    state.component = &component;
    state.object = &component.GetObject();
    state.componentId = component.Id();
    state.world = this;
    state.order = m_nextOrder++;
    state.depth = Depth(component.GetTransform());
    state.layer = component.GetObject().Layer();

    const PhysicsSettings& settings = m_system.Settings();
    // Bullet asks for a shape from the start, so an empty one serves until RebuildBody sets the
    // real one. The mass of 1 and the unit inertia below are provisional in the same way.
    state.ownShape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, state.ownShape.get(), btVector3(1, 1, 1));
    info.m_friction = settings.friction;
    info.m_restitution = settings.bounciness;
    info.m_linearSleepingThreshold = settings.sleepLinearVelocity;
    info.m_angularSleepingThreshold = settings.sleepAngularVelocity;
    state.body = std::make_unique<btRigidBody>(info);
    state.body->setUserPointer(&state);
    state.body->setUserIndex3(static_cast<int>(state.order));

    state.listIndex = m_bodies.size();
    m_bodies.push_back(std::move(owned));
    m_writeOrderDirty = true;
    Access::State(component) = &state;

    // It enters Bullet when it is first built, at the end of the flush, with the colliders that join
    // it in the same flush: no shape changes (and no re-insertions) while a scene is taken in.
    ConfigureBody(state, m_lastDt);
    state.dirty = true;
    // RemoveBody stores these velocities on the component, so a body that is taken out and added
    // again carries on with its motion. They are set after ConfigureBody, which can zero the
    // velocity when the mode changes.
    state.body->setLinearVelocity(ToBt(Access::SavedVelocity(component)));
    state.body->setAngularVelocity(ToBt(Access::SavedAngularVelocity(component)));
    return state;
}

// Removes the body together with the states of all its colliders. Open pairs are collected first,
// while those states still exist, and delivered last, when the lists are whole again. Joints are
// torn down before the body they point to goes away.
void WorldImpl::RemoveBody(BodyState& state) {
    std::vector<PendingExit> exits;
    TearDownJoints(state);
    for (ColliderState* member : state.members) {
        TakePairsOf(*member, exits);
    }
    for (ColliderState* trigger : state.triggers) {
        TakePairsOf(*trigger, exits);
    }
    RemoveFromBullet(state);
    RigidBody& component = *state.component;
    // Kept for a later AddBody of the same component; this must happen before the Bullet body is
    // freed.
    Access::SavedVelocity(component) = FromBt(state.body->getLinearVelocity());
    Access::SavedAngularVelocity(component) = FromBt(state.body->getAngularVelocity());
    for (ColliderState* trigger : state.triggers) {
        RemoveFromBullet(*trigger);
        ColliderState* last = m_standalone.back();
        // The last entry fills the gap and takes over its index. If the trigger is itself the
        // last, these writes change nothing and pop_back drops it.
        m_standalone[trigger->listIndex] = last;
        last->listIndex = trigger->listIndex;
        m_standalone.pop_back();
        FreeCollider(*trigger);
    }
    // Members have no Bullet object of their own, so freeing their slots is enough once the body
    // is out.
    for (ColliderState* member : state.members) {
        FreeCollider(*member);
    }
    Access::State(component) = nullptr;

    const std::size_t index = state.listIndex;
    std::unique_ptr<BodyState> owned = std::move(m_bodies[index]);
    // When the removed body is the last entry, its pointer has just been moved out, and writing
    // listIndex through it would dereference null.
    if (index + 1 != m_bodies.size()) {
        m_bodies[index] = std::move(m_bodies.back());
        m_bodies[index]->listIndex = index;
    }
    m_bodies.pop_back();
    m_writeOrderDirty = true;
    // From here on `state` refers to freed memory and must not be used.
    owned.reset();
    DeliverExits(exits);
}

// Derives flags, bits and masks from the state's fields, so those must be up to date before the
// call. The body must not be in Bullet yet; callers take it out first.
void WorldImpl::AddToBullet(BodyState& state) {
    btRigidBody& body = *state.body;
    ObjectBits bits = ObjectBits::Body | ObjectBits::HasBody;
    // The static flag must not survive from an earlier mass of zero: Bullet leaves static bodies
    // out of its list of moving ones and puts them to sleep on insertion.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (state.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        bits |= ObjectBits::Dynamic;
    }
    if (!state.detectCollisions) {
        bits |= ObjectBits::NoCollide;
    }
    body.setCollisionFlags(flags);
    SetBits(body, bits);
    // One Bullet object stands for all members, so their layers are joined: members on layers 0
    // and 3 give 1 | 8 = 9. The collision group further down goes by the body's own layer instead.
    int queryMask = 0;
    for (const ColliderState* member : state.members) {
        queryMask |= LayerBit(member->layer);
    }
    body.setUserIndex(queryMask);
    const int layer = state.layer;
    m_world->addRigidBody(&body, LayerBit(layer), static_cast<int>(m_system.Layers().CollisionMask(layer)));
    // A kinematic body must not fall asleep, and one turned dynamic must be able to again. The
    // call has to be the forcing one, since setActivationState does not lead out of
    // DISABLE_DEACTIVATION. Other states are left alone, so a sleeping dynamic body sleeps on.
    if (state.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
        body.forceActivationState(ACTIVE_TAG);
    }
    state.inWorld = true;
}

void WorldImpl::RemoveFromBullet(BodyState& state) {
    // Does nothing for a body that has not entered Bullet, such as one between AddBody and its
    // first rebuild.
    if (state.inWorld) {
        m_world->removeRigidBody(state.body.get());
        state.inWorld = false;
    }
}

// Compares the component's fields with the copies in the state and passes on only what differs, so
// an unchanged body costs a few comparisons.
void WorldImpl::ConfigureBody(BodyState& state, float dt) {
    const RigidBody& c = *state.component;
    btRigidBody& body = *state.body;
    const int layer = c.GetObject().Layer();
    // These three go into flags and filter masks at insertion, so a change means taking the body
    // out and putting it back.
    const bool readd = c.isKinematic != state.kinematic || c.detectCollisions != state.detectCollisions ||
                       layer != state.layer;
    if (readd) {
        const bool inWorld = state.inWorld;
        RemoveFromBullet(state);
        const bool massChanges = c.isKinematic != state.kinematic;
        state.kinematic = c.isKinematic;
        state.detectCollisions = c.detectCollisions;
        state.layer = layer;
        if (massChanges) {
            // ApplyMass branches on state.kinematic, so the new mode has to be stored before this
            // call.
            ApplyMass(state);
            if (state.kinematic) {
                // From now on the body moves where code puts it; its velocity comes from those moves.
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.setInterpolationWorldTransform(body.getWorldTransform());
            }
        }
        // A body still waiting for its first build stays out; RebuildBody inserts it.
        if (inWorld) {
            AddToBullet(state);
        }
    }
    if (c.mass != state.mass) {
        // The raw value is stored, not the clamped one, so a mass below the minimum does not look
        // like a change each time.
        state.mass = c.mass;
        ApplyMass(state);
    }
    // The step length counts as an input because DampingFor matches drag for one step length only.
    if (c.drag != state.drag || c.angularDrag != state.angularDrag || dt != state.dampingStep) {
        state.drag = c.drag;
        state.angularDrag = c.angularDrag;
        state.dampingStep = dt;
        body.setDamping(DampingFor(c.drag, dt), DampingFor(c.angularDrag, dt));
    }
    if (c.useGravity != state.useGravity) {
        state.useGravity = c.useGravity;
        if (c.useGravity) {
            // The flag decides whether Bullet hands this body the world's gravity later on; the
            // call after it sets the value that applies now.
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(m_world->getGravity());
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }
    if (c.constraints != state.constraints) {
        using C = RigidBodyConstraints;
        state.constraints = c.constraints;
        const btVector3 linear =
            Factor(c.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
        const btVector3 angular =
            Factor(c.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
        body.setLinearFactor(linear);
        body.setAngularFactor(angular);
        // The factors act on later impulses only, so motion already under way along a newly frozen
        // axis is cancelled here.
        body.setLinearVelocity(body.getLinearVelocity() * linear);
        body.setAngularVelocity(body.getAngularVelocity() * angular);
    }
}

// Inertia comes from the body's current collision shape and its members, so RebuildBody calls this
// after setting the new shape.
void WorldImpl::ApplyMass(BodyState& state) {
    btRigidBody& body = *state.body;
    if (state.kinematic) {
        // With a mass of zero Bullet also sets the static flag. It is cleared again, since this
        // body is still moved by code.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        body.updateInertiaTensor();
        return;
    }
    const float mass = std::max(state.component->mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    // An empty shape has no inertia to offer. A solid ball has 0.4 × m × r², which for r = 0.5 is
    // 0.1 per kg, so a body of 10 kg gets 1 about each axis.
    if (state.members.empty()) {
        inertia.setValue(kEmptyInertiaPerKg * mass, kEmptyInertiaPerKg * mass, kEmptyInertiaPerKg * mass);
    } else {
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    // setMassProps stores the inertia in the body's own frame; this turns it into world space with
    // the current rotation.
    body.updateInertiaTensor();
}

// Renews the member shapes, finds the centre of mass, assembles the Bullet shape around it and
// places the body from its scene transform. The body ends up in Bullet even if it was not there
// before, and its joints are queued to be built again.
void WorldImpl::RebuildBody(BodyState& state) {
    state.dirty = false;
    // Out of Bullet first: the old shape (and the member shapes rebuilt below) must not be in use.
    RemoveFromBullet(state);

    const Transform& t = state.component->GetTransform();
    const Vec3 position = t.Position();
    const Quat rotation = t.Rotation();
    const Quat inverse = glm::inverse(rotation);
    state.scale = t.LossyScale();

    struct Placed {
        Vec3 position;
        Quat rotation;
    };
    std::vector<Placed> placed;
    placed.reserve(state.members.size());
    float volume = 0;
    Vec3 weighted(0);
    for (ColliderState* member : state.members) {
        const Transform& mt = member->component->GetTransform();
        const Vec3 scale = mt.LossyScale();
        // A shape is kept if neither its parameters nor its world scale changed; a mere move only
        // gives it a new place in the compound.
        if (!member->shape || ParamsOf(*member->component) != member->params || scale != member->scale) {
            BuildShapeOf(*member, scale);
        }
        member->version = ChainVersion(mt, &t);
        member->layer = mt.GetObject().Layer();
        const Vec3 centre = mt.TransformPoint(member->params.center);
        // Position and rotation relative to the body's object. Scale is not undone, because Bullet
        // frames carry none and the member's shape was built at world scale.
        placed.push_back({inverse * (centre - position), glm::normalize(inverse * mt.Rotation())});
        volume += member->volume;
        weighted += member->volume * placed.back().position;
    }
    // The centre of mass is the mean of the member centres weighted by volume: volumes 1 and 3 at
    // x = 0 and x = 4 give 12 / 4 = 3. If no member has volume, the plain mean is used, and
    // without members it stays at zero.
    if (volume > 0) {
        state.com = weighted / volume;
    } else {
        state.com = Vec3(0);
        for (const Placed& p : placed) {
            state.com += p.position / static_cast<float>(placed.size());
        }
    }

    // Stays null only when the single member's shape is used directly; ColliderAt relies on that
    // to tell the cases apart.
    std::unique_ptr<btCollisionShape> own;
    btCollisionShape* shape = nullptr;
    if (state.members.empty()) {
        own = std::make_unique<btEmptyShape>();
        shape = own.get();
    } else if (state.members.size() == 1 && &state.members[0]->component->GetObject() == &state.Object()) {
        shape = state.members[0]->shape.get();  // centred on the centre of mass already
    } else {
        // A lone collider on a child object comes here too, as it may be turned against the body.
        // Children are added in the order of state.members, so a child index is also a member
        // index. The shift by com puts the centre of mass at the frame's origin, about which
        // Bullet turns a body.
        auto compound = std::make_unique<btCompoundShape>();
        for (std::size_t i = 0; i < state.members.size(); ++i) {
            compound->addChildShape(ToBt(placed[i].position - state.com, placed[i].rotation),
                                    state.members[i]->shape.get());
        }
        shape = compound.get();
        own = std::move(compound);
    }
    // Set before ownShape is replaced, since that assignment frees the shape the body may have
    // used until now.
    state.body->setCollisionShape(shape);
    state.ownShape = std::move(own);

    const btTransform frame = state.Frame(position, rotation);
    state.body->setWorldTransform(frame);
    // Bullet works out a kinematic body's velocity from the difference between these two
    // transforms. Setting both keeps a rebuild from looking like motion.
    state.body->setInterpolationWorldTransform(frame);
    state.version = ChainVersion(t);
    ApplyMass(state);
    AddToBullet(state);
    // Constraint frames are offset by the centre of mass, which may have changed just now.
    TearDownJoints(state);
}

// However many colliders marked a body dirty during a flush, it is rebuilt once here.
void WorldImpl::RebuildDirty() {
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        if (m_bodies[i]->dirty) {
            RebuildBody(*m_bodies[i]);
        }
    }
}

// Depth is counted anew, as the body may have a different number of ancestors now. The rebuild
// itself waits for RebuildDirty.
void WorldImpl::MarkMoved(BodyState& state) {
    state.version = kStale;
    state.depth = Depth(state.component->GetTransform());
    m_writeOrderDirty = true;
    state.dirty = true;  // members may sit elsewhere relative to the body now
}

void WorldImpl::MarkMoved(ColliderState& collider) {
    // A member has no Bullet object of its own to move, so its whole body is rebuilt.
    if (collider.IsMember()) {
        collider.body->dirty = true;
    } else {
        collider.version = kStale;
    }
}

Vec3 WorldImpl::BodyVelocity(const BodyState* body) const {
    // No body means a collider that does not move, hence zero.
    return body ? FromBt(body->body->getLinearVelocity()) : Vec3(0);
}

std::size_t WorldImpl::AwakeBodyCount() const {
    std::size_t count = 0;
    for (const auto& body : m_bodies) {
        // Kinematic bodies are left out: they never deactivate, so they would count as awake even
        // when standing still.
        if (!body->kinematic && body->body->isActive()) {
            ++count;
        }
    }
    return count;
}

// ---------------------------------------------------------------------------------------------------
// Colliders

ColliderState& WorldImpl::AddCollider(Collider& component, BodyState* body) {
    // Freed slots are used again, the last freed first. FreeCollider has raised the slot's
    // generation by then, so a slot and generation pair noted earlier does not match the new
    // occupant.
    std::uint32_t slot = 0;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    // Owned by pointer, so the state keeps its address when m_slots reallocates.
    m_slots[slot].state = std::make_unique<ColliderState>();
    ColliderState& state = *m_slots[slot].state;
    state.component = &component;
    state.object = &component.GetObject();
    state.componentId = component.Id();
    state.world = this;
    state.body = body;
    state.slot = slot;
    state.generation = m_slots[slot].generation;
    state.trigger = component.isTrigger;
    state.layer = component.GetObject().Layer();
    Access::State(component) = &state;

    if (body != nullptr && !state.trigger) {
        // A solid member: its shape joins the body's when the body is rebuilt (end of the flush).
        body->members.push_back(&state);
        body->dirty = true;
        return state;
    }
    // What gets here has its own Bullet object: a collider without a body, or a trigger on one.
    // Such a trigger cannot join the body's shape, because Bullet switches contact response off
    // per object and the solid members would lose theirs.
    BuildShapeOf(state, component.GetTransform().LossyScale());
    state.carrier = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *state.carrier;
    object.setCollisionShape(state.shape.get());
    object.setUserPointer(&state);
    object.setUserIndex3(body ? static_cast<int>(body->order) : 0);
    object.setFriction(m_system.Settings().friction);
    object.setRestitution(m_system.Settings().bounciness);
    // A trigger on a body moves along with it, so it is kinematic; a collider without a body is
    // static.
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (state.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    if (body != nullptr) {
        body->triggers.push_back(&state);
    }
    // The index allows removal without a search; whoever reorders m_standalone must update it.
    state.listIndex = m_standalone.size();
    m_standalone.push_back(&state);
    AddToBullet(state);
    return state;
}

// Records the parameters and scale the shape was built from, which RebuildBody compares to decide
// whether to build again. The previous shape is freed here, so a member's body must be out of
// Bullet at that point.
void WorldImpl::BuildShapeOf(ColliderState& collider, const Vec3& scale) {
    BuiltShape built = BuildShape(*collider.component, scale, collider.body != nullptr || collider.trigger);
    collider.params = ParamsOf(*collider.component);
    collider.scale = scale;
    collider.volume = built.volume;
    collider.shape = std::move(built.shape);
    collider.mesh = std::move(built.mesh);
    // A member has no carrier; its body picks up the new shape in RebuildBody.
    if (collider.carrier) {
        collider.carrier->setCollisionShape(collider.shape.get());
    }
}

// Reads the placement from the scene, so adding a collider again also brings its position and
// layer up to date. The offset comes from the stored parameters, so BuildShapeOf must have run
// before.
void WorldImpl::AddToBullet(ColliderState& collider) {
    const Transform& t = collider.component->GetTransform();
    btCollisionObject& object = *collider.carrier;
    const btTransform placement = ToBt(t.TransformPoint(collider.params.center), t.Rotation());
    object.setWorldTransform(placement);
    object.setInterpolationWorldTransform(placement);
    collider.version = ChainVersion(t);
    collider.layer = t.GetObject().Layer();
    // A single bit, in the place where a body keeps the joined layers of its members.
    object.setUserIndex(LayerBit(collider.layer));
    SetBits(object, (collider.trigger ? ObjectBits::Trigger : ObjectBits::None) |
                        (collider.body ? ObjectBits::HasBody : ObjectBits::None));
    m_world->addCollisionObject(&object, LayerBit(collider.layer),
                                static_cast<int>(m_system.Layers().CollisionMask(collider.layer)));
    // Static colliders sleep, so that Bullet skips their pairs with sleeping bodies; a trigger that
    // rides on a body stays awake to notice sleeping bodies it moves into.
    object.forceActivationState(collider.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void WorldImpl::RemoveFromBullet(ColliderState& collider) {
    // The broadphase handle exists only while the object is in Bullet, so it does the job inWorld
    // does for bodies. Members have no carrier and are passed over.
    if (collider.carrier && collider.carrier->getBroadphaseHandle() != nullptr) {
        m_world->removeCollisionObject(collider.carrier.get());
    }
}

void WorldImpl::RemoveCollider(ColliderState& collider) {
    // Pairs are taken while the collider still exists and delivered after it is freed, when the
    // lists no longer mention it.
    std::vector<PendingExit> exits;
    TakePairsOf(collider, exits);
    if (collider.IsMember()) {
        BodyState& body = *collider.body;
        // The member has to leave the list before the rebuild, or the new shape would include it
        // again. Its own shape is freed only later, in FreeCollider.
        std::erase(body.members, &collider);
        RebuildBody(body);  // at once: the body's shape still refers to this collider's
    } else {
        RemoveFromBullet(collider);
        if (collider.body != nullptr) {
            std::erase(collider.body->triggers, &collider);
        }
        // Filling the gap with the last entry works as in RemoveBody.
        ColliderState* last = m_standalone.back();
        m_standalone[collider.listIndex] = last;
        last->listIndex = collider.listIndex;
        m_standalone.pop_back();
    }
    FreeCollider(collider);
    DeliverExits(exits);
}

// The component must still be alive, as its state pointer is cleared here. The caller has to take
// the collider out of Bullet and out of the lists first.
void WorldImpl::FreeCollider(ColliderState& collider) {
    Access::State(*collider.component) = nullptr;
    Slot& slot = m_slots[collider.slot];
    // At the largest value the count restarts at 1, so counting up never yields 0.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    m_freeSlots.push_back(collider.slot);
    // This frees `collider` itself, so its slot index had to be read before.
    slot.state.reset();
}

// Finds the collider behind a Bullet object and child index. An object that is not a body is a
// carrier and points to its collider directly. Null means that no member fits, so callers must
// allow for it.
ColliderState* WorldImpl::ColliderAt(const btCollisionObject* object, int childIndex) const {
    if (!HasAny(BitsOf(*object), ObjectBits::Body)) {
        return static_cast<ColliderState*>(object->getUserPointer());
    }
    const auto* body = static_cast<const BodyState*>(object->getUserPointer());
    if (body->members.empty()) {
        return nullptr;
    }
    if (!body->ownShape) {
        return body->members.front();  // the body uses its one member's shape directly
    }
    // With three members, index 2 gives the third, while 3 or a negative index gives null.
    // AddCollider appends to the list, so the indices of the current shape still fit while a new
    // member waits for the rebuild.
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= body->members.size()) {
        return nullptr;
    }
    return body->members[static_cast<std::size_t>(childIndex)];
}

ContactSide WorldImpl::SideOf(const ColliderState& collider) const {
    ContactSide side;
    side.collider = collider.component;
    side.colliderObject = collider.object;
    if (collider.body != nullptr) {
        side.body = collider.body->component;
        SceneObject* bodyObject = &collider.body->Object();
        // Null when the body sits on the collider's own object, so the same object is not listed
        // twice.
        side.bodyObject = bodyObject != side.colliderObject ? bodyObject : nullptr;
    }
    return side;
}

// ---------------------------------------------------------------------------------------------------
// Joints

namespace {

// Scale is left out, as a Bullet transform should hold only a rotation and an offset.
btTransform Placement(const Transform& t) {
    return ToBt(t.Position(), t.Rotation());
}

// Where a new joint holds, in world space: at the anchor, turned as the own object (a fixed joint) or
// with its twist axis along `axis` (a character joint). Null for two parallel character axes.
std::optional<btTransform> JointPlacement(const Joint& joint, const Transform& own) {
    const Vec3 anchor = own.TransformPoint(joint.anchor);
    if (joint.Kind() != JointKind::Character) {
        return ToBt(anchor, own.Rotation());
    }
    const auto& character = static_cast<const CharacterJoint&>(joint);
    const Quat rotation = own.Rotation();
    const Vec3 x = math::Normalized(rotation * character.axis);
    Vec3 y = rotation * character.swingAxis;
    // Removes the part of the swing axis that runs along x, so the two need not be at right
    // angles: x = (1, 0, 0) with a swing axis of (1, 1, 0) gives y = (0, 1, 0).
    y = math::Normalized(y - x * glm::dot(x, y));
    // A normalized direction has a squared length of 1, so a value below 0.5 means there was no
    // direction to normalize.
    if (glm::dot(x, x) < 0.5f || glm::dot(y, y) < 0.5f) {
        Log::Warning("CharacterJoint on {0}: axis and swingAxis must be two different directions",
                     joint.GetObject().Path());
        return std::nullopt;
    }
    const Vec3 z = glm::cross(x, y);
    // btMatrix3x3 takes its values row by row, so x, y and z end up as columns, which makes them
    // the axes of the frame.
    return btTransform(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z), ToBt(anchor));
}

}  // namespace

// Builds the joint's state and, except for a spring, its Bullet constraint. Returns false with
// nothing added if the joint's axes give no frame. The caller keeps ownership of the component,
// while m_joints owns the state.
bool WorldImpl::AddJoint(Joint& component, BodyState& own, BodyState* other) {
    const Transform& ownTransform = own.component->GetTransform();
    const btTransform objectA = Placement(ownTransform);
    const btTransform objectB =
        other ? Placement(other->component->GetTransform()) : btTransform::getIdentity();
    std::optional<Access::JointFrames>& frames = Access::Frames(component);
    // The frames are worked out once and kept with the component. A joint built again after
    // TearDownJoints thus holds the pose it had at first, not the one its bodies have drifted
    // into.
    if (!frames) {
        const std::optional<btTransform> at = JointPlacement(component, ownTransform);
        if (!at) {
            return false;
        }
        // The anchor's present spot, local to the other object or, without one, in world space.
        if (component.autoConfigureConnectedAnchor) {
            const Vec3 anchorWorld = FromBt(at->getOrigin());
            component.connectedAnchor =
                other ? other->component->GetTransform().InverseTransformPoint(anchorWorld) : anchorWorld;
        }
        // Both frames describe the same place in the world, seen from either object, so the joint
        // starts out with nothing to correct. They are relative to the objects, not to the centres
        // of mass, and so stay valid when colliders change.
        const btTransform inA = objectA.inverse() * *at;
        const btTransform inB = objectB.inverse() * *at;
        frames = Access::JointFrames{FromBt(inA.getOrigin()), FromBt(inA.getRotation()),
                                     FromBt(inB.getOrigin()), FromBt(inB.getRotation())};
    }
    auto state = std::make_unique<JointState>();
    state->component = &component;
    state->componentId = component.Id();
    state->world = this;
    state->own = &own;
    state->other = other;

    // A body's Bullet frame sits at its centre of mass: frame = object placement × shift by com.
    const btTransform frameA =
        btTransform(btQuaternion::getIdentity(), ToBt(-own.com)) * ToBt(frames->positionA, frames->rotationA);
    // Without another body the frame stays in world space, to go with Bullet's fixed body, which
    // stands for the world.
    const btTransform frameB =
        (other ? btTransform(btQuaternion::getIdentity(), ToBt(-other->com)) : btTransform::getIdentity()) *
        ToBt(frames->positionB, frames->rotationB);
    btRigidBody& bodyA = *own.body;
    btRigidBody& bodyB = other ? *other->body : btTypedConstraint::getFixedBody();
    switch (component.Kind()) {
        case JointKind::Spring:
            break;  // forces, applied every step
        case JointKind::Fixed:
            state->constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, frameA, frameB);
            break;
        case JointKind::Character: {
            const auto& joint = static_cast<const CharacterJoint&>(component);
            // Bullet's twist limit is symmetric: turn body A's frame to the middle of the range so
            // that the pose at build time sits at the designer's twist 0.
            const float middle = (joint.lowTwistLimit + joint.highTwistLimit) * 0.5f * math::kDegToRad;
            // Limits of -20 and 70 give a middle of 25 and a half width of 45 degrees, so the
            // range is 45 either way from the turned frame. Swapped limits give the same width.
            const float twist = std::abs(joint.highTwistLimit - joint.lowTwistLimit) * 0.5f * math::kDegToRad;
            auto cone = std::make_unique<btConeTwistConstraint>(
                bodyA, bodyB, frameA * btTransform(btQuaternion(btVector3(1, 0, 0), middle)), frameB);
            // Bullet's first swing span turns about the frame's z axis, the second about its y axis.
            cone->setLimit(std::abs(joint.swing2Limit) * math::kDegToRad,
                           std::abs(joint.swing1Limit) * math::kDegToRad, twist);
            state->constraint = std::move(cone);
            break;
        }
    }
    if (state->constraint) {
        // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
        // negation.
        m_world->addConstraint(state->constraint.get(), !component.enableCollision);
    }
    // Both bodies list the joint, so that rebuilding or removing either one finds it and takes it
    // down.
    own.joints.push_back(state.get());
    if (other != nullptr) {
        other->joints.push_back(state.get());
    }
    Access::State(component) = state.get();
    m_joints.push_back(std::move(state));
    return true;
}

// The constraint leaves Bullet before it is freed along with the state, and both bodies drop their
// pointers to it.
void WorldImpl::RemoveJoint(JointState& joint) {
    if (joint.constraint) {
        m_world->removeConstraint(joint.constraint.get());
    }
    std::erase(joint.own->joints, &joint);
    if (joint.other != nullptr) {
        std::erase(joint.other->joints, &joint);
    }
    Access::State(*joint.component) = nullptr;
    // This frees `joint`, so it has to be the last step.
    std::erase_if(m_joints, [&joint](const auto& owned) { return owned.get() == &joint; });
}

// Works on a copy of the list, because RemoveJoint erases from body.joints during the loop.
void WorldImpl::TearDownJoints(BodyState& body) {
    // The joints are built again at the next flush, from the bodies as they are then.
    const std::vector<JointState*> joints = body.joints;
    for (JointState* joint : joints) {
        // Fetched before RemoveJoint, which frees the state it is read from; the component itself
        // lives on and can be queued.
        Joint& component = *joint->component;
        RemoveJoint(*joint);
        m_system.Queue(component);
    }
}

}  // namespace ck::physics
