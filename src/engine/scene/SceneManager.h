#pragma once

#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ck {

class Engine;

enum class LoadSceneMode : std::int32_t {
    Single = 0,   ///< Unloads every scene (objects that survive loads stay), then loads this one.
    Additive = 1  ///< Loads on top of what is there.
};

/// Fills a scene being loaded with its objects. Returns false when it could not (the load fails).
using SceneBuilder = std::function<bool(Engine& engine, Scene& scene)>;
/// Looks a scene name up where builders are not registered (the scene files of a game folder).
using SceneResolver = std::function<SceneBuilder(std::string_view name)>;

/// A load or unload in progress. Loads advance each frame up to 0.9, then wait there until
/// `allowSceneActivation` is true, and complete at the end of a frame.
class AsyncOperation {
public:
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    /// A load that found nothing to load, or an unload of a scene that was not loaded.
    bool Failed() const { return m_failed; }
    bool allowSceneActivation = true;
    /// Called once when the operation completes.
    std::function<void(AsyncOperation&)> completed;

private:
    friend class SceneManager;
    float m_progress = 0;
    bool m_done = false;
    bool m_failed = false;
};

/// The engine's scenes: the registry of scene names, loading (single, additive, in the background),
/// unloading, the active scene and the scene of objects that survive main-scene loads.
class SceneManager {
public:
    static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";
    /// Progress a background load makes per frame before it holds at 0.9.
    static constexpr float kLoadStepPerFrame = 0.5f;

    explicit SceneManager(Engine& engine) : m_engine(engine) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Registers a builder for a scene name (replacing an earlier one).
    void Register(std::string name, SceneBuilder builder);
    /// Adds a fallback that finds scenes by name (a game folder's scene files); tried in order after
    /// the registered builders.
    void AddResolver(SceneResolver resolver);
    /// True when a builder or a resolver knows the name.
    bool Exists(std::string_view name) const;

    /// Starts loading a scene; it completes on a later frame. Null (and an error logged) when the name
    /// is unknown.
    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name,
                                              LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads at once (boot, tests). Null when the name is unknown or the builder failed.
    Scene* Load(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts unloading the first loaded scene of that name; completes at the end of the frame.
    /// Null when no such scene is loaded.
    std::shared_ptr<AsyncOperation> UnloadAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> UnloadAsync(Scene& scene);

    /// An empty scene made at run time, loaded at once.
    Scene& Create(std::string name, LocalPhysicsMode physics = LocalPhysicsMode::None);
    /// Moves a root object (and everything below it) into another loaded scene.
    void MoveObjectToScene(SceneObject& object, Scene& scene);

    /// The scene that new objects go to; null when nothing is loaded.
    Scene* Active() const { return m_active; }
    bool SetActive(Scene& scene);
    Scene* Find(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return Find(name) != nullptr; }
    /// Loaded scenes in load order, without the persistent one.
    std::vector<Scene*> Loaded() const;
    /// Every loaded scene including the persistent one (first), for searches.
    const std::vector<std::unique_ptr<Scene>>& All() const { return m_scenes; }
    Scene& Persistent();

    /// Raised after a scene has been loaded and its objects created and enabled.
    Event<Scene&, LoadSceneMode> sceneLoaded;
    /// Raised after a scene has been unloaded.
    Event<const std::string&> sceneUnloaded;

    /// Advances and completes the loads and unloads in progress (end of every frame).
    void Process();
    /// Unloads everything, the persistent scene too (engine shutdown).
    void UnloadAll();

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> operation;
        std::string name;
        LoadSceneMode mode;
        SceneBuilder builder;
        std::uint32_t unloadHandle = 0;  // non-zero for an unload
    };

    SceneBuilder BuilderFor(std::string_view name) const;
    Scene* Complete(std::string_view name, LoadSceneMode mode, const SceneBuilder& builder);
    void Unload(Scene& scene);

    Engine& m_engine;
    std::unordered_map<std::string, SceneBuilder> m_builders;
    std::vector<SceneResolver> m_resolvers;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::vector<Pending> m_pending;
    Scene* m_active = nullptr;
    std::uint32_t m_nextHandle = 1;
};

}  // namespace ck
