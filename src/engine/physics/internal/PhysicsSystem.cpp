/*
 * Owns the physics worlds and decides which world, and which body, each rigid body, collider and
 * joint belongs to. Components enter a pending list by id, at most once at a time, and Flush works
 * through that list in rounds, comparing the place a component has with the place it should have.
 * The worlds then do the actual adding, removing and rebuilding. A joint whose bodies are not
 * ready waits in a separate dormant list, which is queued again whenever a body is added. Worlds
 * of unloading scenes are first marked as closing and dropped at the end of the frame.
 */
#include "casualkit/engine/physics/PhysicsSystem.h"

#include "casualkit/engine/physics/internal/PhysicsInternal.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {

using physics::Access;

// Components tell the system when they switch on and off; it works out where each belongs at the
// next flush (a step, a query or a call on a body). Additions wait for the flush, so that a scene
// being built, or a template being filled in, is taken in once and whole; removals happen at once,
// since the component (and the exits it owes) may not outlive the call.

PhysicsSystem::PhysicsSystem(Engine& engine) : m_engine(engine) {
    // The first world is tied to no scene and has scene handle 0; worlds made later carry the
    // handle of their scene.
    m_worlds.push_back(std::unique_ptr<PhysicsWorld>(new PhysicsWorld(*this, {m_nextWorldId++}, 0)));
}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Of(Engine& engine) {
    return engine.GetSystem<PhysicsSystem>();
}

PhysicsSystem* PhysicsSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? Of(*engine) : nullptr;
}

// Scenes without 3D physics of their own share the default world; the others get theirs the first
// time it is asked for. Worlds are held by pointer, so a returned reference stays good when the
// list grows, until DropClosedWorlds erases that world.
PhysicsWorld& PhysicsSystem::WorldOf(const Scene& scene) {
    if (scene.PhysicsMode() != LocalPhysicsMode::Physics3D) {
        return DefaultWorld();
    }
    for (const auto& world : m_worlds) {
        if (world->SceneHandle() == scene.Handle()) {
            return *world;  // closing once the scene unloads: nothing new goes in then
        }
    }
    m_worlds.push_back(
        std::unique_ptr<PhysicsWorld>(new PhysicsWorld(*this, {m_nextWorldId++}, scene.Handle())));
    return *m_worlds.back();
}

PhysicsWorld* PhysicsSystem::World(PhysicsWorldId id) const {
    for (const auto& world : m_worlds) {
        if (world->Id() == id) {
            // A world that is no longer valid is reported as missing even while it is still in the
            // list.
            return world->IsValid() ? world.get() : nullptr;
        }
    }
    return nullptr;
}

void PhysicsSystem::SetSettings(const PhysicsSettings& settings) {
    m_settings = settings;
    for (const auto& world : m_worlds) {
        world->Impl().ApplySettings();
    }
}

void PhysicsSystem::SetLayers(const PhysicsLayers& layers) {
    bool matrixChanged = false;
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer) {
        // Compared before the new layers are stored, since the old matrix is gone after that.
        // Renaming a layer leaves the matrix alone and so does not refresh any filters.
        matrixChanged = matrixChanged || layers.CollisionMask(layer) != m_layers.CollisionMask(layer);
    }
    m_layers = layers;
    if (matrixChanged) {
        for (const auto& world : m_worlds) {
            world->Impl().RefreshFilters();
        }
    }
}

void PhysicsSystem::SetLayerName(int layer, std::string name) {
    m_layers.SetName(layer, std::move(name));
}

void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
    // Edits a copy: if m_layers were changed in place, SetLayers would find no difference and the
    // worlds would keep their old filters.
    PhysicsLayers layers = m_layers;
    layers.SetCollides(a, b, collide);
    SetLayers(layers);
}

bool PhysicsSystem::IsUnloading(std::uint32_t sceneHandle) const {
    return std::find(m_unloading.begin(), m_unloading.end(), sceneHandle) != m_unloading.end();
}

// ---------------------------------------------------------------------------------------------------
// Frame hooks

void PhysicsSystem::BeginFrame(Engine& /*engine*/) {
    // Handles noted by SceneUnloading count as unloading until the next frame begins.
    m_unloading.clear();
}

void PhysicsSystem::PhysicsStep(Engine& /*engine*/, float dt) {
    // Only the default world is stepped here; a world made for a scene is not advanced by this
    // hook.
    if (m_autoSimulation) {
        DefaultWorld().Simulate(dt);
    }
}

void PhysicsSystem::EndFrame(Engine& /*engine*/) {
    DropClosedWorlds();
}

void PhysicsSystem::HierarchyChanged(SceneObject& object) {
    // A new parent can mean another nearest body or another scene, for the object and for what
    // hangs below it. The next flush works out which of them really changed place.
    QueueSubtree(object);
}

void PhysicsSystem::SceneUnloading(Scene& scene) {
    m_unloading.push_back(scene.Handle());
    for (const auto& world : m_worlds) {
        if (world->SceneHandle() == scene.Handle()) {
            // From here on Simulate refuses to step this world and the resolve methods add nothing
            // to it, but it stays in the list until DropClosedWorlds.
            world->Impl().closing = true;
        }
    }
}

void PhysicsSystem::DropClosedWorlds() {
    // Without a closed world there is nothing to drop, and the flush below is left for whoever
    // needs it next.
    if (std::none_of(m_worlds.begin(), m_worlds.end(), [](const auto& w) { return !w->IsValid(); })) {
        return;
    }
    // Objects moved out of the scene before it went still wait in the pending list: let them find
    // their new world first.
    Flush();
    // The default world is kept whatever its state.
    std::erase_if(m_worlds, [](const auto& world) { return !world->IsDefault() && !world->IsValid(); });
}

// ---------------------------------------------------------------------------------------------------
// Component entry points

void PhysicsSystem::Queue(RigidBody& body) {
    // The flag makes repeated calls cheap: only the first one adds an entry, until Flush clears
    // the flag. The entry holds an id instead of a pointer, because the component may be gone by
    // then.
    if (!std::exchange(Access::Queued(body), true)) {
        m_pending.push_back({body.Id(), Kind::Body});
    }
}

void PhysicsSystem::Queue(Collider& collider) {
    if (!std::exchange(Access::Queued(collider), true)) {
        m_pending.push_back({collider.Id(), Kind::Collider});
    }
}

void PhysicsSystem::Queue(Joint& joint) {
    if (!std::exchange(Access::Queued(joint), true)) {
        m_pending.push_back({joint.Id(), Kind::Joint});
    }
}

void PhysicsSystem::Remove(RigidBody& body) {
    if (physics::BodyState* state = Access::State(body)) {
        state->world->RemoveBody(*state);
    }
}

void PhysicsSystem::Remove(Collider& collider) {
    if (physics::ColliderState* state = Access::State(collider)) {
        state->world->RemoveCollider(*state);
    }
}

void PhysicsSystem::Remove(Joint& joint) {
    // A dormant joint has no state in a world, so its entry here must be erased separately.
    std::erase(m_dormantJoints, joint.Id());
    if (physics::JointState* state = Access::State(joint)) {
        state->world->RemoveJoint(*state);
    }
}

void PhysicsSystem::BodyDestroyed(RigidBody& body) {
    // Its colliders now belong to a body further up, or become static.
    if (body.GetObject().ActiveInHierarchy()) {
        // NearestBody passes over a body marked as destroyed, so these colliders find the next one
        // up, or none.
        QueueCollidersOf(body);
    }
}

void PhysicsSystem::QueueSubtree(SceneObject& root) {
    std::vector<Transform*> stack{&root.GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        SceneObject& object = t->GetObject();
        // An inactive object switches off all that is below it, so the whole branch is skipped.
        if (!object.ActiveSelf()) {
            continue;
        }
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled()) {
                continue;
            }
            if (auto* body = dynamic_cast<RigidBody*>(component.get())) {
                Queue(*body);
            } else if (auto* collider = dynamic_cast<Collider*>(component.get())) {
                Queue(*collider);
            } else if (auto* joint = dynamic_cast<Joint*>(component.get())) {
                Queue(*joint);
            }
        }
        for (Transform* child : t->Children()) {
            stack.push_back(child);
        }
    }
}

// Walks down from the body and stops at objects with a body of their own. A disabled body stops
// the walk too, just as NearestBody would return it, so both agree on who owns a collider.
void PhysicsSystem::QueueCollidersOf(RigidBody& body) {
    std::vector<Transform*> stack{&body.GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        SceneObject& object = t->GetObject();
        if (!object.ActiveInHierarchy()) {
            continue;
        }
        if (&object != &body.GetObject()) {
            RigidBody* own = object.GetComponent<RigidBody>();
            if (own != nullptr && !Access::Destroyed(*own)) {
                continue;  // that body's colliders are its own
            }
        }
        for (Collider* collider : object.GetComponents<Collider>()) {
            if (collider->IsActiveAndEnabled()) {
                Queue(*collider);
            }
        }
        for (Transform* child : t->Children()) {
            stack.push_back(child);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Flush

void PhysicsSystem::Flush() {
    // A call made during a flush returns at once; what it queued is picked up by the loop of the
    // flush already running.
    if (m_flushing || m_pending.empty()) {
        return;
    }
    m_flushing = true;
    // Bodies before colliders (a collider needs its body's state); once no body or collider is left
    // to place, the bodies are built (shape, centre of mass, mass), and then the joints, which need
    // built bodies. Each step may queue more work for the next round.
    std::vector<Pending> batch;
    std::vector<Pending> joints;
    while (!m_pending.empty()) {
        batch.clear();
        // The swap leaves m_pending empty, so work queued while resolving goes into the next round
        // and does not disturb the loops over this batch.
        batch.swap(m_pending);
        for (Kind kind : {Kind::Body, Kind::Collider}) {
            for (const Pending& entry : batch) {
                if (entry.kind != kind) {
                    continue;
                }
                Object* object = Object::Resolve(entry.id);
                if (kind == Kind::Body) {
                    if (auto* body = static_cast<RigidBody*>(object)) {
                        // Cleared before resolving, because ResolveBody may queue the same body
                        // again; with the flag still set, that request would be lost.
                        Access::Queued(*body) = false;
                        ResolveBody(*body);
                    }
                } else if (auto* collider = static_cast<Collider*>(object)) {
                    Access::Queued(*collider) = false;
                    ResolveCollider(*collider);
                }
            }
        }
        for (const Pending& entry : batch) {
            if (entry.kind == Kind::Joint) {
                // Joints are collected over the rounds. A new body, for example, queues its
                // colliders and the dormant joints: the next round places the colliders and
                // collects the joints, which are built once nothing is pending.
                joints.push_back(entry);
            }
        }
        if (!m_pending.empty()) {
            continue;
        }
        for (const auto& world : m_worlds) {
            world->Impl().RebuildDirty();
        }
        for (const Pending& entry : joints) {
            if (auto* joint = static_cast<Joint*>(Object::Resolve(entry.id))) {
                Access::Queued(*joint) = false;
                ResolveJoint(*joint);
            }
        }
        joints.clear();
    }
    m_flushing = false;
}

namespace {

// The search starts at the collider's own object and climbs to the root. A disabled body still
// counts as the owner; only destroyed ones are passed over.
RigidBody* NearestBody(const Collider& collider) {
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        RigidBody* body = t->GetObject().GetComponent<RigidBody>();
        if (body != nullptr && !Access::Destroyed(*body)) {
            return body;
        }
    }
    return nullptr;
}

}  // namespace

void PhysicsSystem::ResolveBody(RigidBody& body) {
    physics::BodyState*& state = Access::State(body);
    if (!body.IsActiveAndEnabled() || Access::Destroyed(body)) {
        Remove(body);
        return;
    }
    physics::WorldImpl& world = WorldOf(body.GetObject().GetScene()).Impl();
    if (state != nullptr && state->world != &world) {
        // Moved to another scene's world. The exits of the old one ran callbacks: look again later.
        Remove(body);
        Queue(body);
        return;
    }
    if (world.closing) {
        return;
    }
    if (state != nullptr) {
        // Same world as before: the existing state is kept and only marked.
        world.MarkMoved(*state);
        return;
    }
    world.AddBody(body);
    // Colliders below may so far have been static or part of a body further up; resolving them
    // again attaches them to this one.
    QueueCollidersOf(body);
    // Joints that waited for a body may be buildable now.
    for (ObjectId id : std::exchange(m_dormantJoints, {})) {
        if (auto* joint = static_cast<Joint*>(Object::Resolve(id))) {
            Queue(*joint);
        }
    }
}

void PhysicsSystem::ResolveCollider(Collider& collider) {
    // A reference to the component's own pointer, so the checks below see the current value even
    // after ResolveBody has run.
    physics::ColliderState*& state = Access::State(collider);
    if (!collider.IsActiveAndEnabled()) {
        Remove(collider);
        return;
    }
    physics::BodyState* bodyState = nullptr;
    if (RigidBody* body = NearestBody(collider)) {
        // Under a disabled body a collider does not become static but leaves the world.
        // QueueCollidersOf brings it back when the body is added.
        if (!body->IsActiveAndEnabled()) {
            Remove(collider);  // waits for its body
            return;
        }
        if (Access::State(*body) == nullptr) {
            ResolveBody(*body);
        }
        bodyState = Access::State(*body);
        // ResolveBody adds nothing to a closing world, so the body can still be without a state
        // here.
        if (bodyState == nullptr) {
            Remove(collider);
            return;
        }
    }
    // With a body, the body's world decides; the collider's scene counts only for a collider
    // without one.
    physics::WorldImpl& world =
        bodyState ? *bodyState->world : WorldOf(collider.GetObject().GetScene()).Impl();
    if (state != nullptr &&
        (state->world != &world || state->body != bodyState || state->trigger != collider.isTrigger)) {
        // Its place changed. The exits of the old place ran callbacks: look again later.
        Remove(collider);
        Queue(collider);
        return;
    }
    if (world.closing) {
        Remove(collider);
        return;
    }
    if (state != nullptr) {
        world.MarkMoved(*state);
    } else {
        world.AddCollider(collider, bodyState);
    }
}

void PhysicsSystem::ResolveJoint(Joint& joint) {
    // An existing joint is taken out first and built anew, so resolving one twice does not leave
    // two in the world.
    if (physics::JointState* state = Access::State(joint)) {
        state->world->RemoveJoint(*state);
    }
    std::erase(m_dormantJoints, joint.Id());
    if (!joint.IsActiveAndEnabled()) {
        return;
    }
    RigidBody* own = joint.GetObject().GetComponent<RigidBody>();
    // Null is allowed and ties the joint to a fixed point in the world instead of a second body.
    RigidBody* other = joint.connectedBody.Get();
    if (own == nullptr) {
        Log::Warning("The joint on {0} needs a RigidBody on the same object", joint.GetObject().Path());
        // Not put on the dormant list: the joint is looked at again only when something queues it.
        return;
    }
    if (other == own) {
        Log::Warning("The joint on {0} is connected to its own body", joint.GetObject().Path());
        return;
    }
    physics::BodyState* ownState = Access::State(*own);
    physics::BodyState* otherState = other ? Access::State(*other) : nullptr;
    if (ownState == nullptr || (other != nullptr && otherState == nullptr)) {
        m_dormantJoints.push_back(joint.Id());  // built when both bodies are in a world
        return;
    }
    if (otherState != nullptr && otherState->world != ownState->world) {
        Log::Warning("The joint on {0} connects bodies in different physics worlds",
                     joint.GetObject().Path());
        // Tried again whenever a body is added, which is also what happens when one of the two
        // changes worlds.
        m_dormantJoints.push_back(joint.Id());
        return;
    }
    ownState->world->AddJoint(joint, *ownState, otherState);
}

}  // namespace ck
