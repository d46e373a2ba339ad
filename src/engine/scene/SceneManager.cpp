/*
 * Turns scene names into loaded scenes and takes them down again. Immediate loads go straight from
 * BuilderFor to Complete, while asynchronous loads and unloads wait in m_pending until Process
 * carries them out through Complete or Unload. Those two keep m_scenes, m_active and the engine's
 * objects in step. The persistent scene shares the m_scenes list, but Find and Loaded skip it, so
 * a Single load leaves it standing.
 */
#include "casualkit/engine/scene/SceneManager.h"

#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {
namespace {

// Copies the ids first, because destroying objects changes the root list that would otherwise be
// walked.
std::vector<ObjectId> RootIds(const Scene& scene) {
    std::vector<ObjectId> ids;
    ids.reserve(scene.Roots().size());
    for (const SceneObject* root : scene.Roots()) {
        ids.push_back(root->Id());
    }
    return ids;
}

}  // namespace

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
    m_builders[std::move(name)] = std::move(builder);
}

void SceneManager::AddResolver(SceneResolver resolver) {
    m_resolvers.push_back(std::move(resolver));
}

// A registered builder wins over the resolvers, which are asked in the order added until one
// returns a non-empty builder. An empty result means the name is unknown.
SceneBuilder SceneManager::BuilderFor(std::string_view name) const {
    if (const auto it = m_builders.find(std::string(name)); it != m_builders.end()) {
        return it->second;
    }
    for (const SceneResolver& resolver : m_resolvers) {
        if (SceneBuilder builder = resolver(name)) {
            return builder;
        }
    }
    return {};
}

bool SceneManager::Exists(std::string_view name) const {
    return static_cast<bool>(BuilderFor(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view name, LoadSceneMode mode) {
    SceneBuilder builder = BuilderFor(name);
    if (!builder) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not registered and has no scene file", name);
        return nullptr;
    }
    // The builder is kept with the request, so registering the name again before the load
    // completes doesn't change what it builds.
    auto operation = std::make_shared<AsyncOperation>();
    m_pending.push_back({operation, std::string(name), mode, std::move(builder)});
    return operation;
}

Scene* SceneManager::Load(std::string_view name, LoadSceneMode mode) {
    SceneBuilder builder = BuilderFor(name);
    if (!builder) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not registered and has no scene file", name);
        return nullptr;
    }
    return Complete(name, mode, builder);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadAsync(std::string_view name) {
    Scene* scene = Find(name);
    if (scene == nullptr) {
        return nullptr;
    }
    return UnloadAsync(*scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadAsync(Scene& scene) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->m_progress = 0;
    // The handle, not a pointer, identifies the scene, so a request that outlives its scene fails
    // in Process instead of reaching a freed object. A non-zero handle also marks the entry as an
    // unload.
    m_pending.push_back({operation, scene.Name(), LoadSceneMode::Additive, {}, scene.Handle()});
    return operation;
}

Scene& SceneManager::Create(std::string name, LocalPhysicsMode physics) {
    m_scenes.push_back(std::make_unique<Scene>(std::move(name), m_nextHandle++, physics));
    Scene& scene = *m_scenes.back();
    scene.m_loaded = true;
    if (m_active == nullptr) {
        m_active = &scene;
    }
    return scene;
}

Scene& SceneManager::Persistent() {
    for (const auto& scene : m_scenes) {
        if (scene->m_persistent) {
            return *scene;
        }
    }
    // First in the list: searches look at the surviving managers before the level's objects.
    m_scenes.insert(m_scenes.begin(),
                    std::make_unique<Scene>(std::string(kPersistentSceneName), m_nextHandle++));
    Scene& scene = *m_scenes.front();
    scene.m_loaded = true;
    scene.m_persistent = true;
    return scene;
}

void SceneManager::MoveObjectToScene(SceneObject& object, Scene& scene) {
    if (&object.GetScene() == &scene) {
        return;
    }
    if (object.GetTransform().Parent() != nullptr) {
        Log::Warning("Only root objects can move to another scene; {0} is detached first", object.Name());
        object.GetTransform().SetParent(nullptr, true);
    }
    // Done before SetScene, while GetScene still gives the old scene whose list holds the object.
    std::erase(object.GetScene().m_roots, &object);
    scene.m_roots.push_back(&object);
    m_engine.SetScene(object, scene);
    m_engine.NotifyHierarchyChanged(object);
}

bool SceneManager::SetActive(Scene& scene) {
    if (!scene.m_loaded || scene.m_persistent) {
        return false;
    }
    m_active = &scene;
    return true;
}

// With two loaded scenes of the same name, the earlier one in the list is returned.
Scene* SceneManager::Find(std::string_view name) const {
    for (const auto& scene : m_scenes) {
        if (scene->m_loaded && !scene->m_persistent && scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::Loaded() const {
    std::vector<Scene*> out;
    for (const auto& scene : m_scenes) {
        if (scene->m_loaded && !scene->m_persistent) {
            out.push_back(scene.get());
        }
    }
    return out;
}

Scene* SceneManager::Complete(std::string_view name, LoadSceneMode mode, const SceneBuilder& builder) {
    if (mode == LoadSceneMode::Single) {
        // A copy of the list, since Unload erases from m_scenes.
        const std::vector<Scene*> loaded = Loaded();
        for (Scene* scene : loaded) {
            Unload(*scene);
        }
    }
    m_scenes.push_back(std::make_unique<Scene>(std::string(name), m_nextHandle++));
    Scene& scene = *m_scenes.back();
    scene.m_loaded = true;
    scene.m_building = true;
    const bool built = builder(m_engine, scene);
    // An additive load becomes active only when no scene is. This is settled before
    // FinishBuilding, so hooks run there already see the right active scene.
    if (mode == LoadSceneMode::Single || m_active == nullptr) {
        m_active = &scene;
    }
    m_engine.FinishBuilding(scene);
    // A failed build is only logged: the scene stays loaded with whatever the builder made, and
    // sceneLoaded is still raised.
    if (!built) {
        Log::Error("Scene '{0}' could not be built", name);
    }
    sceneLoaded.Raise(scene, mode);
    return &scene;
}

void SceneManager::Unload(Scene& scene) {
    // Systems are told first, while the scene's objects still exist.
    for (const auto& system : m_engine.m_systems) {
        system->SceneUnloading(scene);
    }
    // Destroy hooks may make objects in the scene going away; those go too.
    while (!scene.m_roots.empty()) {
        m_engine.DestroyObjects(RootIds(scene));
    }
    scene.m_loaded = false;
    // Name and active state are saved because the erase below frees the scene. If it was active,
    // the first remaining loaded scene takes over, or none.
    const std::string name = scene.Name();
    const bool wasActive = m_active == &scene;
    std::erase_if(m_scenes, [&scene](const auto& s) { return s.get() == &scene; });
    if (wasActive) {
        const std::vector<Scene*> loaded = Loaded();
        m_active = loaded.empty() ? nullptr : loaded.front();
    }
    sceneUnloaded.Raise(name);
}

void SceneManager::Process() {
    // Operations are taken in the order they were asked for. Completing one may queue others (a
    // scene whose objects open a popup at creation); those wait for the next frame.
    std::vector<Pending> pending;
    pending.swap(m_pending);
    std::vector<Pending> still;
    for (Pending& entry : pending) {
        AsyncOperation& operation = *entry.operation;
        if (entry.unloadHandle != 0) {
            const auto it = std::find_if(m_scenes.begin(), m_scenes.end(),
                                         [&](const auto& s) { return s->Handle() == entry.unloadHandle; });
            if (it != m_scenes.end() && (*it)->m_loaded) {
                Unload(**it);
            } else {
                // A failed unload still counts as done, and its callback runs below.
                operation.m_failed = true;
            }
        } else {
            // Progress stops at exactly 0.9 until activation is allowed: a step that would reach
            // 0.95 is cut to 0.9, which passes the test below.
            operation.m_progress = std::min(0.9f, operation.m_progress + kLoadStepPerFrame);
            if (operation.m_progress < 0.9f || !operation.allowSceneActivation) {
                still.push_back(std::move(entry));
                continue;
            }
            Complete(entry.name, entry.mode, entry.builder);
        }
        operation.m_progress = 1;
        operation.m_done = true;
        if (operation.completed) {
            operation.completed(operation);
        }
    }
    // Waiting loads go ahead of requests queued during this pass: if A still waits and completing
    // B queued C, the next frame sees A, then C.
    still.insert(still.end(), std::make_move_iterator(m_pending.begin()),
                 std::make_move_iterator(m_pending.end()));
    m_pending = std::move(still);
}

void SceneManager::UnloadAll() {
    // Dropped requests never complete, so their callbacks don't run.
    m_pending.clear();
    const std::vector<Scene*> loaded = Loaded();
    for (Scene* scene : loaded) {
        Unload(*scene);
    }
    // The persistent scene, which Loaded left out, is emptied here without system notices or
    // sceneUnloaded. Scenes are freed only after their objects are destroyed.
    for (const auto& scene : m_scenes) {
        while (!scene->m_roots.empty()) {
            m_engine.DestroyObjects(RootIds(*scene));
        }
    }
    m_scenes.clear();
    m_active = nullptr;
}

}  // namespace ck
