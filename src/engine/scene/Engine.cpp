#include "casualkit/engine/scene/Engine.h"

#include "casualkit/engine/core/Random.h"
#include "casualkit/platform/DataFolder.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/SettingsStore.h"
#include "casualkit/platform/WallClock.h"

#include <algorithm>
#include <utility>

namespace ck {
namespace {

Engine* g_current = nullptr;

constexpr int kTickList = 0;
constexpr int kAfterTickList = 1;
constexpr int kPhysicsTickList = 2;
constexpr HookBits kListHook[3] = {HookBits::Tick, HookBits::AfterTick, HookBits::PhysicsTick};

// Calls `visit` for `root`'s object and every object below it, parents before children, in child order.
template <class F>
void VisitSubtree(Transform& root, F&& visit) {
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        visit(t->GetObject());
        for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) {
            stack.push_back(*it);
        }
    }
}

}  // namespace

std::size_t detail::NextSystemSlot() {
    static std::size_t next = 0;
    return next++;
}

Engine::Engine(EngineConfig config)
    : m_previous(g_current), m_previousClock(Time::SetCurrentClock(&m_clock)) {
    g_current = this;
    m_dataFolder = DataFolder::Resolve(
        config.dataFolder.empty() ? std::nullopt : std::optional(config.dataFolder), config.appId);
    m_settings = std::make_unique<SettingsStore>(m_dataFolder);
    Random::Seed(config.seed);
    m_routines.onEnded = [](ObjectId owner, RoutineId id) {
        if (auto* component = static_cast<Component*>(Object::Resolve(owner))) {
            std::erase(component->m_routines, id);
        }
    };
}

Engine::~Engine() {
    m_routines.StopAll();
    m_routines.onEnded = nullptr;
    m_scenes.UnloadAll();
    m_systemSlots.clear();
    m_systems.clear();
    m_settings->Flush();
    g_current = m_previous;
    Time::SetCurrentClock(m_previousClock);
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::SetScreenSize(int width, int height) {
    m_screen.width = std::max(1, width);
    m_screen.height = std::max(1, height);
}

// ---------------------------------------------------------------------------------------------------
// Objects

SceneObject& Engine::CreateObject(std::string name, Scene* scene, bool dormant) {
    if (scene == nullptr) {
        scene = m_scenes.Active();
        if (scene == nullptr) {
            scene = &m_scenes.Create("Untitled");
        }
    }
    auto object = std::make_unique<SceneObject>(*this, *scene, std::move(name));
    SceneObject& ref = *object;
    ref.m_storageIndex = m_objects.size();
    ref.m_dormant = dormant;
    m_objects.push_back(std::move(object));
    scene->m_roots.push_back(&ref);
    return ref;
}

void Engine::Destroy(SceneObject& object, float delay) {
    if (delay <= 0) {
        object.m_destroyQueued = true;
    }
    m_destroys.push_back({object.Id(), m_clock.time + std::max(0.f, delay)});
}

void Engine::Destroy(Component& component, float delay) {
    if (delay <= 0) {
        component.m_destroyQueued = true;
    }
    m_destroys.push_back({component.Id(), m_clock.time + std::max(0.f, delay)});
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.GetTransform().Root().GetObject();
    Scene& persistent = m_scenes.Persistent();
    if (&root.GetScene() != &persistent) {
        m_scenes.MoveObjectToScene(root, persistent);
    }
}

SceneObject* Engine::FindObject(std::string_view name) const {
    SceneObject* found = nullptr;
    VisitObjects(false, [&](SceneObject& object) {
        if (object.Name() == name) {
            found = &object;
        }
        return found == nullptr;
    });
    return found;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    VisitObjects(false, [&](SceneObject& object) {
        if (object.CompareTag(tag)) {
            found = &object;
        }
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    VisitObjects(false, [&](SceneObject& object) {
        if (object.CompareTag(tag)) {
            out.push_back(&object);
        }
        return true;
    });
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle
//
// An object that becomes active in its hierarchy is "awakened": each component in order gets
// OnCreate (the first time only) and then, when enabled, OnEnable; then the children, depth first.
// OnStart is queued and runs before the component's first physics or frame tick.

void Engine::Awaken(SceneObject& object) {
    if (object.m_destroyQueued || object.m_dormant || object.GetScene().m_building ||
        !object.ActiveInHierarchy()) {
        return;
    }
    // Hooks may add components; those are handled by AddComponent itself, so walk the count we had.
    const std::size_t count = object.m_components.size();
    for (std::size_t i = 0; i < count && i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        if (!object.ActiveInHierarchy()) {
            return;  // a hook deactivated the object
        }
        SceneObject* const outerHook = std::exchange(m_hookObject, &object);
        if (!component.m_created) {
            component.m_created = true;
            component.OnCreate();
        }
        if (component.m_enabled && object.ActiveInHierarchy()) {
            Switch(component, true);
        }
        m_hookObject = outerHook;
    }
    // Children may be reparented by the hooks they run; walk a copy.
    const std::vector<Transform*> children = object.GetTransform().Children();
    for (Transform* child : children) {
        if (child->GetObject().ActiveSelf()) {
            Awaken(child->GetObject());
        }
    }
}

void Engine::Switch(Component& component, bool on) {
    if (component.m_live == on) {
        return;
    }
    component.m_live = on;
    if (on) {
        AddToTickLists(component);
        if (!component.m_started) {
            QueueStart(component);
        }
        component.OnEnable();
    } else {
        RemoveFromTickLists(component);
        component.OnDisable();
    }
}

void Engine::Deactivate(SceneObject& object) {
    // Called for an object that just stopped being active in its hierarchy; its children whose own
    // flag is off were already inactive.
    const std::size_t count = object.m_components.size();
    for (std::size_t i = 0; i < count && i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        StopRoutinesOf(component);
        Switch(component, false);
    }
    const std::vector<Transform*> children = object.GetTransform().Children();
    for (Transform* child : children) {
        if (child->GetObject().ActiveSelf()) {
            Deactivate(child->GetObject());
        }
    }
}

void Engine::StopRoutinesOf(Component& component) {
    // Stop marks the routine; the scheduler's onEnded trims the list when it sweeps.
    for (RoutineId id : component.m_routines) {
        m_routines.Stop(id);
    }
}

void Engine::QueueStart(Component& component) {
    if (!component.m_startQueued) {
        component.m_startQueued = true;
        m_pendingStarts.push_back(component.Id());
    }
}

void Engine::RunPendingStarts() {
    // OnStart may create objects whose components need starting too: loop until none is left.
    while (!m_pendingStarts.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(m_pendingStarts);
        for (ObjectId id : batch) {
            auto* component = static_cast<Component*>(Object::Resolve(id));
            if (component == nullptr) {
                continue;
            }
            component->m_startQueued = false;
            // A component disabled before its start gets it when it is next enabled.
            if (component->m_started || !component->m_live || component->m_destroyQueued ||
                component->m_object->m_destroyQueued) {
                continue;
            }
            component->m_started = true;
            SceneObject* const outerHook = std::exchange(m_hookObject, component->m_object);
            component->OnStart();
            m_hookObject = outerHook;
        }
    }
}

void Engine::AddToTickLists(Component& component) {
    for (int list = 0; list < 3; ++list) {
        if (HasAny(ComponentAccess::Hooks(component), kListHook[list]) && component.m_tickSlot[list] < 0) {
            component.m_tickSlot[list] = static_cast<std::int32_t>(m_tickLists[list].items.size());
            m_tickLists[list].items.push_back(&component);
        }
    }
}

void Engine::RemoveFromTickLists(Component& component) {
    for (int list = 0; list < 3; ++list) {
        const std::int32_t slot = component.m_tickSlot[list];
        if (slot >= 0) {
            // Leave a hole: a tick pass may be walking this list right now.
            m_tickLists[list].items[static_cast<std::size_t>(slot)] = nullptr;
            ++m_tickLists[list].holes;
            component.m_tickSlot[list] = -1;
        }
    }
}

void Engine::CompactTickList(TickList& list, int index) {
    if (list.holes == 0) {
        return;
    }
    std::size_t out = 0;
    for (Component* component : list.items) {
        if (component != nullptr) {
            component->m_tickSlot[index] = static_cast<std::int32_t>(out);
            list.items[out++] = component;
        }
    }
    list.items.resize(out);
    list.holes = 0;
}

void Engine::RunTicks(int index) {
    TickList& list = m_tickLists[index];
    // Components enabled during the pass join at the end and wait for the next pass (they have not
    // started yet anyway).
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list.items[i];
        // A component whose destroy is queued reads as gone: no more ticks before it goes.
        if (component == nullptr || !component->m_started || component->m_destroyQueued ||
            component->m_object->m_destroyQueued) {
            continue;
        }
        switch (index) {
            case kTickList:
                component->OnTick();
                break;
            case kAfterTickList:
                component->OnAfterTick();
                break;
            default:
                component->OnPhysicsTick();
                break;
        }
    }
    CompactTickList(list, index);
}

// ---------------------------------------------------------------------------------------------------
// Destroying

void Engine::ProcessDestroys(bool all) {
    // Destroy hooks may queue more destroys; those due now run in this same pass, in call order.
    while (!m_destroys.empty()) {
        std::vector<DelayedDestroy> due;
        std::vector<DelayedDestroy> later;
        for (const DelayedDestroy& entry : m_destroys) {
            (all || entry.due <= m_clock.time ? due : later).push_back(entry);
        }
        if (due.empty()) {
            return;
        }
        m_destroys = std::move(later);
        std::vector<ObjectId> objects;
        for (const DelayedDestroy& entry : due) {
            Object* target = Object::Resolve(entry.target);
            if (dynamic_cast<SceneObject*>(target) != nullptr) {
                objects.push_back(entry.target);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(*component);
            }
        }
        DestroyObjects(objects);
    }
}

void Engine::DestroyNow(Component& component) {
    StopRoutinesOf(component);
    Switch(component, false);
    if (component.m_created) {
        component.OnDestroy();
    }
    SceneObject& object = component.GetObject();
    auto& list = object.m_components;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

void Engine::DestroyObjects(const std::vector<ObjectId>& ids) {
    // Three passes, so that a batch of thousands costs one sweep of each scene's root list:
    // 1. hooks: every component of every object below each target is disabled, then destroyed; the
    //    hierarchy is still whole while they run;
    // 2. the targets leave their parents or their scene's roots;
    // 3. the objects are freed.
    std::vector<SceneObject*> tops;
    std::vector<SceneObject*> doomed;
    for (ObjectId id : ids) {
        auto* object = static_cast<SceneObject*>(Object::Resolve(id));
        if (object == nullptr || object->m_tornDown) {
            continue;
        }
        const std::size_t first = doomed.size();
        VisitSubtree(object->GetTransform(), [&doomed](SceneObject& member) {
            if (!member.m_tornDown) {
                member.m_tornDown = true;
                member.m_destroyQueued = true;
                doomed.push_back(&member);
            }
        });
        tops.push_back(object);
        for (std::size_t i = first; i < doomed.size(); ++i) {
            for (const auto& component : doomed[i]->m_components) {
                StopRoutinesOf(*component);
                Switch(*component, false);
            }
        }
        for (std::size_t i = first; i < doomed.size(); ++i) {
            for (const auto& component : doomed[i]->m_components) {
                if (component->m_created) {
                    component->m_created = false;
                    component->OnDestroy();
                }
            }
        }
    }
    // Hooks may have reparented things; detach each top from whatever holds it now. Like the scenes'
    // root lists, each surviving parent's child list is swept once for the whole batch: a spawner that
    // retires a hundred pieces a frame from one container of thousands would otherwise pay a search
    // of that list per piece.
    std::vector<Scene*> scenes;
    std::vector<Transform*> parents;
    for (SceneObject* top : tops) {
        Transform& t = top->GetTransform();
        if (Transform* parent = t.m_parent) {
            if (!parent->GetObject().m_tornDown &&
                std::find(parents.begin(), parents.end(), parent) == parents.end()) {
                parents.push_back(parent);
            }
            t.m_parent = nullptr;
        } else if (std::find(scenes.begin(), scenes.end(), top->m_scene) == scenes.end()) {
            scenes.push_back(top->m_scene);
        }
    }
    for (Transform* parent : parents) {
        std::erase_if(parent->m_children,
                      [](const Transform* child) { return child->GetObject().m_tornDown; });
    }
    for (Scene* scene : scenes) {
        std::erase_if(scene->m_roots, [](const SceneObject* root) { return root->m_tornDown; });
    }
    for (SceneObject* object : doomed) {
        Release(*object);
    }
}

void Engine::RemoveRoot(SceneObject& object) {
    std::erase(object.GetScene().m_roots, &object);
}

void Engine::Release(SceneObject& object) {
    // Swap-remove from storage; the moved object's index follows.
    const std::size_t index = object.m_storageIndex;
    std::unique_ptr<SceneObject> owned = std::move(m_objects[index]);
    if (index + 1 != m_objects.size()) {
        m_objects[index] = std::move(m_objects.back());
        m_objects[index]->m_storageIndex = index;
    }
    m_objects.pop_back();
    // Components go before the object so their destructors can still reach it.
    owned->m_components.clear();
}

// ---------------------------------------------------------------------------------------------------
// Hierarchy

void Engine::Reparent(Transform& child, Transform* parent, bool worldPositionStays) {
    SceneObject& object = child.GetObject();
    if (parent == child.m_parent) {
        return;
    }
    if (parent != nullptr && (parent == &child || parent->IsChildOf(child))) {
        Log::Error("Cannot make {0} a child of its own descendant {1}", object.Name(),
                   parent->GetObject().Name());
        return;
    }
    const bool wasActive = object.ActiveInHierarchy();
    const Vec3 worldPosition = child.Position();
    const Quat worldRotation = child.Rotation();
    const Vec3 worldScale = child.LossyScale();

    if (child.m_parent != nullptr) {
        std::erase(child.m_parent->m_children, &child);
    } else {
        RemoveRoot(object);
    }
    child.m_parent = parent;
    if (parent != nullptr) {
        parent->m_children.push_back(&child);
        if (&parent->GetObject().GetScene() != &object.GetScene()) {
            SetScene(object, parent->GetObject().GetScene());
        }
    } else {
        object.GetScene().m_roots.push_back(&object);
    }
    if (worldPositionStays) {
        child.SetPositionAndRotation(worldPosition, worldRotation);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
        const auto safe = [](float s) { return std::abs(s) < 1e-12f ? 1.f : s; };
        child.m_localScale = worldScale / Vec3(safe(parentScale.x), safe(parentScale.y), safe(parentScale.z));
    }
    child.Changed();
    NotifyHierarchyChanged(object);

    const bool isActive = object.ActiveInHierarchy();
    if (wasActive && !isActive) {
        Deactivate(object);
    } else if (!wasActive && isActive) {
        Awaken(object);
    }
}

void Engine::SetScene(SceneObject& object, Scene& scene) {
    object.m_scene = &scene;
    for (Transform* child : object.GetTransform().Children()) {
        SetScene(child->GetObject(), scene);
    }
}

void Engine::NotifyHierarchyChanged(SceneObject& object) {
    for (const auto& system : m_systems) {
        system->HierarchyChanged(object);
    }
    VisitSubtree(object.GetTransform(), [](SceneObject& member) {
        const std::size_t count = member.m_components.size();
        for (std::size_t i = 0; i < count; ++i) {
            member.m_components[i]->OnParentChanged();
        }
    });
}

void Engine::Wake(SceneObject& root) {
    VisitSubtree(root.GetTransform(), [](SceneObject& member) { member.m_dormant = false; });
    Awaken(root);
}

void Engine::FinishBuilding(Scene& scene) {
    scene.m_building = false;
    // Every object of the scene exists now; run the creation hooks root by root.
    const std::vector<SceneObject*> roots = scene.m_roots;
    for (SceneObject* root : roots) {
        if (root->ActiveSelf()) {
            Awaken(*root);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The frame

void Engine::Frame(float unscaledDelta) {
    Clock& clock = m_clock;
    ++clock.frameCount;
    clock.unscaledDelta = unscaledDelta;
    clock.unscaledTime += unscaledDelta;
    clock.delta = std::min(unscaledDelta, clock.maximumDelta) * clock.timeScale;
    clock.time += clock.delta;
    // The calendar follows real time: a paused game (time scale 0) still sees the day go by.
    WallClock::Step(unscaledDelta);

    for (const auto& system : m_systems) {
        system->BeginFrame(*this);
    }
    RunPendingStarts();

    // Physics ticks: the accumulator owes game time to the fixed step. A step of (nearly) zero, as a
    // time scale of 0 gives to code that scales the step with it, means no ticks at all.
    const float frameDelta = clock.delta;
    if (clock.fixedDelta > 1e-6f) {
        clock.physicsAccumulator += clock.delta;
        while (clock.physicsAccumulator + 1e-9 >= clock.fixedDelta) {
            clock.physicsAccumulator -= clock.fixedDelta;
            clock.fixedTime += clock.fixedDelta;
            clock.inPhysicsTick = true;
            clock.delta = clock.fixedDelta;
            RunTicks(kPhysicsTickList);
            for (const auto& system : m_systems) {
                system->PhysicsStep(*this, clock.fixedDelta);
            }
            clock.inPhysicsTick = false;
            clock.delta = frameDelta;
            RunPendingStarts();
        }
    }

    RunTicks(kTickList);
    m_routines.Run();
    for (const auto& system : m_systems) {
        system->LateFrame(*this);
    }
    RunTicks(kAfterTickList);
    ProcessDestroys(false);
    m_scenes.Process();
    for (const auto& system : m_systems) {
        system->EndFrame(*this);
    }
}

void Engine::RunFrames(int count, float frameDelta) {
    for (int i = 0; i < count && !m_quitting; ++i) {
        Frame(frameDelta);
    }
}

void Engine::RunSeconds(double seconds, float frameDelta) {
    const double gameEnd = m_clock.time + seconds;
    const double realEnd = m_clock.unscaledTime + seconds;
    while (!m_quitting && m_clock.time + 1e-9 < gameEnd) {
        if (m_clock.timeScale <= 0 && m_clock.unscaledTime + 1e-9 >= realEnd) {
            break;
        }
        Frame(frameDelta);
    }
}

void Engine::Quit() {
    if (m_quitting) {
        return;
    }
    m_quitting = true;
    std::vector<ObjectId> components;
    VisitObjects(true, [&](SceneObject& object) {
        for (const auto& component : object.m_components) {
            components.push_back(component->Id());
        }
        return true;
    });
    for (ObjectId id : components) {
        if (auto* component = static_cast<Component*>(Object::Resolve(id))) {
            component->OnAppQuit();
        }
    }
}

void Engine::SetFocus(bool focused) {
    std::vector<ObjectId> components;
    VisitObjects(false, [&](SceneObject& object) {
        for (const auto& component : object.m_components) {
            components.push_back(component->Id());
        }
        return true;
    });
    for (ObjectId id : components) {
        if (auto* component = static_cast<Component*>(Object::Resolve(id))) {
            ComponentAccess::NotifyAppFocus(*component, focused);
        }
    }
}

}  // namespace ck
