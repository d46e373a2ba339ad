#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ck {

class SceneObject;

/// How a scene created at run time simulates physics.
enum class LocalPhysicsMode : std::int32_t {
    None = 0,      ///< Its bodies live in the default physics world.
    Physics3D = 1  ///< It owns a physics world of its own, stepped only by hand.
};

/// A loaded scene: a name and its root objects in order.
class Scene {
public:
    Scene(std::string name, std::uint32_t handle, LocalPhysicsMode physics = LocalPhysicsMode::None)
        : m_name(std::move(name)), m_handle(handle), m_physics(physics) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    /// Unique per load: the same scene loaded twice has two handles.
    std::uint32_t Handle() const { return m_handle; }
    bool IsLoaded() const { return m_loaded; }
    const std::vector<SceneObject*>& Roots() const { return m_roots; }
    LocalPhysicsMode PhysicsMode() const { return m_physics; }
    /// The scene that keeps objects across main-scene loads.
    bool IsPersistent() const { return m_persistent; }

private:
    friend class Engine;
    friend class SceneManager;
    friend class SceneObject;

    std::string m_name;
    std::uint32_t m_handle;
    LocalPhysicsMode m_physics;
    std::vector<SceneObject*> m_roots;
    bool m_loaded = false;
    bool m_building = false;  // objects made now wait for the whole scene before their hooks run
    bool m_persistent = false;
};

}  // namespace ck
