#pragma once

#include <cstddef>

namespace ck {

class Engine;
class SceneObject;
class Scene;

/// A facility that the frame loop drives (input, physics, tweens, a window). Systems run in the order
/// they were added, at these points of every frame:
///
///   BeginFrame → [OnPhysicsTick of components → PhysicsStep] × ticks → OnTick → routines →
///   LateFrame → OnAfterTick → destroys → scene loads → EndFrame
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void BeginFrame(Engine& /*engine*/) {}
    /// One fixed step of `dt` game seconds, after the components' physics ticks.
    virtual void PhysicsStep(Engine& /*engine*/, float /*dt*/) {}
    /// After the frame tick and the timed routines (tweens run here).
    virtual void LateFrame(Engine& /*engine*/) {}
    virtual void EndFrame(Engine& /*engine*/) {}
    /// An object (with everything below it) changed parent or scene.
    virtual void HierarchyChanged(SceneObject& /*object*/) {}
    /// A scene is about to be unloaded and its objects destroyed.
    virtual void SceneUnloading(Scene& /*scene*/) {}
};

namespace detail {
std::size_t NextSystemSlot();
}  // namespace detail

/// The slot of system type S in every engine's system table: numbered on first use, the same for
/// every engine, so that finding a system is an index, not a search.
template <class S>
std::size_t SystemSlot() {
    static const std::size_t slot = detail::NextSystemSlot();
    return slot;
}

}  // namespace ck
