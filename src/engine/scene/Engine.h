#pragma once

#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/scene/EngineSystem.h"
#include "casualkit/engine/scene/Scene.h"
#include "casualkit/engine/scene/SceneManager.h"
#include "casualkit/engine/scene/SceneObject.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ck {

class SettingsStore;

/// How an engine starts.
struct EngineConfig {
    /// The app's persistent data folder (save files, the settings store). Empty: the per-user default.
    std::filesystem::path dataFolder;
    /// Application identifier, used for the default data folder.
    std::string appId = "casualkit";
    /// Seed of the game's random generator.
    std::uint32_t seed = 0;
};

/// Size of the screen the game draws to, in pixels. Headless runs use a portrait phone screen unless
/// settings or a window say otherwise.
struct ScreenSize {
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
};

/// The engine: scenes and their objects, the frame loop, time and timed routines, and the systems
/// that the loop drives. One engine is current at a time (the last one made); game code reaches it
/// through Engine::Current(). The engine builds no systems itself: MakeEngine (engine/app) makes one
/// with the input, camera, tween and physics systems in frame order.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    Clock& GetClock() { return m_clock; }
    const Clock& GetClock() const { return m_clock; }
    SceneManager& Scenes() { return m_scenes; }
    RoutineScheduler& Routines() { return m_routines; }
    SettingsStore& Settings() { return *m_settings; }
    const std::filesystem::path& DataFolder() const { return m_dataFolder; }
    const ScreenSize& Screen() const { return m_screen; }
    /// Sets the screen size; each side at least 1 pixel.
    void SetScreenSize(int width, int height);

    /// A new root object in `scene` (default: the active scene, made when there is none). Its
    /// components are created and enabled as they are added, unless the scene is being built or the
    /// object is `dormant`: then its hooks wait for the scene to finish, or for Wake.
    SceneObject& CreateObject(std::string name, Scene* scene = nullptr, bool dormant = false);
    /// Runs the creation and enable hooks of a dormant object and everything below it (a template
    /// instance whose fields are all set).
    void Wake(SceneObject& root);
    /// Destroys the object and everything below it at the end of the frame, or `delay` game seconds
    /// later. It stays usable until then; Refs read null afterwards.
    void Destroy(SceneObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    /// Keeps a root object (its root, for a child) across main-scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    /// First component of type T on an active object, searching the loaded scenes in load order (the
    /// persistent one first), each depth first.
    template <class T>
    T* FindFirstOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitObjects(includeInactive, [&](SceneObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAllOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitObjects(includeInactive, [&](SceneObject& object) {
            for (T* component : object.GetComponents<T>()) {
                out.push_back(component);
            }
            return true;
        });
        return out;
    }
    /// First active object of that name.
    SceneObject* FindObject(std::string_view name) const;
    /// First active object with that tag.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;

    /// Runs one frame of `unscaledDelta` real seconds.
    void Frame(float unscaledDelta);
    /// Runs `count` frames of a fixed delta, as fast as the machine allows.
    void RunFrames(int count, float frameDelta = kDefaultFrameDelta);
    /// Runs frames of a fixed delta until `seconds` of game time have passed (or real time, when the
    /// time scale is 0 and would never get there).
    void RunSeconds(double seconds, float frameDelta = kDefaultFrameDelta);
    /// Tells every component the app is quitting (OnAppQuit) and marks the engine as quitting.
    void Quit();
    bool IsQuitting() const { return m_quitting; }
    /// The app gained or lost focus.
    void SetFocus(bool focused);

    /// Adds a system to the frame loop; systems run in the order added. One system of a type.
    template <class S>
    S& AddSystem(std::unique_ptr<S> system) {
        S& ref = *system;
        const std::size_t slot = SystemSlot<S>();
        if (slot >= m_systemSlots.size()) {
            m_systemSlots.resize(slot + 1, nullptr);
        }
        m_systemSlots[slot] = &ref;
        m_systems.push_back(std::move(system));
        return ref;
    }
    /// The system of type S; null when the engine has none.
    template <class S>
    S* GetSystem() const {
        const std::size_t slot = SystemSlot<S>();
        return slot < m_systemSlots.size() ? static_cast<S*>(m_systemSlots[slot]) : nullptr;
    }

    /// The object whose component is running OnCreate, OnEnable or OnStart right now; null outside
    /// those hooks. Instantiate uses it to tell which clone is making another.
    SceneObject* HookObject() const { return m_hookObject; }

    /// Number of live scene objects, for diagnostics.
    std::size_t ObjectCount() const { return m_objects.size(); }

    static constexpr float kDefaultFrameDelta = 1.f / 60.f;

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;

    struct TickList {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    struct DelayedDestroy {
        ObjectId target;
        double due;
    };

    // Lifecycle steps (Engine.cpp).
    void Awaken(SceneObject& object);
    void Switch(Component& component, bool on);
    void Deactivate(SceneObject& object);
    void RunPendingStarts();
    void QueueStart(Component& component);
    void RunTicks(int list);
    void AddToTickLists(Component& component);
    void RemoveFromTickLists(Component& component);
    void CompactTickList(TickList& list, int index);
    void ProcessDestroys(bool all);
    void DestroyObjects(const std::vector<ObjectId>& ids);
    void DestroyNow(Component& component);
    void Release(SceneObject& object);
    void StopRoutinesOf(Component& component);
    void Reparent(Transform& child, Transform* parent, bool worldPositionStays);
    void SetScene(SceneObject& object, Scene& scene);
    void NotifyHierarchyChanged(SceneObject& object);
    void FinishBuilding(Scene& scene);
    void RemoveRoot(SceneObject& object);
    template <class F>
    void VisitObjects(bool includeInactive, F&& visit) const;

    Clock m_clock;
    std::filesystem::path m_dataFolder;
    std::unique_ptr<SettingsStore> m_settings;
    RoutineScheduler m_routines{m_clock};
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    TickList m_tickLists[3];
    std::vector<ObjectId> m_pendingStarts;
    std::vector<DelayedDestroy> m_destroys;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;  // in frame order
    std::vector<EngineSystem*> m_systemSlots;              // by SystemSlot<S>()
    ScreenSize m_screen;
    SceneManager m_scenes{*this};  // after the objects: its scenes refer to them
    Engine* m_previous = nullptr;
    Clock* m_previousClock = nullptr;
    SceneObject* m_hookObject = nullptr;
    bool m_quitting = false;
};

template <class F>
void Engine::VisitObjects(bool includeInactive, F&& visit) const {
    // Depth first from each root; stop as soon as `visit` returns false.
    std::vector<const Transform*> stack;
    for (const auto& scene : m_scenes.All()) {
        if (!scene->IsLoaded()) {
            continue;
        }
        for (auto it = scene->Roots().rbegin(); it != scene->Roots().rend(); ++it) {
            stack.push_back(&(*it)->GetTransform());
        }
        while (!stack.empty()) {
            const Transform* t = stack.back();
            stack.pop_back();
            SceneObject& object = t->GetObject();
            if (!includeInactive && !object.ActiveSelf()) {
                continue;  // nothing below an inactive object is active either
            }
            if (object.IsDestroyQueued()) {
                continue;
            }
            if (!visit(object)) {
                return;
            }
            const auto& children = t->Children();
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                stack.push_back(*child);
            }
        }
    }
}

}  // namespace ck
