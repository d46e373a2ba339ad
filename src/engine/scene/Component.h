#pragma once

#include "casualkit/engine/core/Flags.h"
#include "casualkit/engine/core/Object.h"
#include "casualkit/engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ck {

class SceneObject;
class Transform;
class Engine;
class Collider;
struct Collision;
struct PointerEvent;

/// The per-frame hooks a component class overrides; the engine only visits a component for the
/// hooks its class overrides.
enum class HookBits : std::uint8_t {
    None = 0,
    Tick = 1 << 0,
    AfterTick = 1 << 1,
    PhysicsTick = 1 << 2,
    All = Tick | AfterTick | PhysicsTick,
};

template <>
inline constexpr bool kFlagEnum<HookBits> = true;

enum class ContactPhase : std::int32_t { Enter = 0, Stay = 1, Exit = 2 };
enum class PointerPhase : std::int32_t { Down = 0, Drag = 1, Up = 2 };

/// A piece of behaviour or data on a scene object. Subclasses override the protected hooks; the
/// engine calls them in this order (docs/engine.md has the full table):
///
/// | moment                                  | hook                                   |
/// |-----------------------------------------|----------------------------------------|
/// | object first active in its hierarchy    | OnCreate, then OnEnable if enabled     |
/// | enabled and active again                | OnEnable                               |
/// | before its first physics or frame tick  | OnStart (once)                         |
/// | every physics tick (fixed step)         | OnPhysicsTick, then physics, contacts  |
/// | every frame                             | OnTick, routines, tweens, OnAfterTick  |
/// | disabled, deactivated or destroyed      | OnDisable                              |
/// | destroyed (end of frame)                | OnDestroy                              |
///
/// Contact, trigger and pointer hooks reach every component of an active object, enabled or not, so
/// that a collision can switch a component on.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetObject() const { return *m_object; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    /// The object's name, for messages.
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;

    bool IsEnabled() const { return m_enabled; }
    /// Enables or disables the component: OnEnable / OnDisable run at once when the object is
    /// active. Its timed routines keep running either way.
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in its hierarchy, and switched on (OnEnable has run).
    bool IsActiveAndEnabled() const { return m_live; }
    bool HasStarted() const { return m_started; }

    /// Starts a timed routine owned by this component; runs it to its first wait. Returns 0 (and
    /// logs a warning) when the object is inactive, or when the routine ended without waiting.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnTick() {}
    virtual void OnAfterTick() {}
    virtual void OnPhysicsTick() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppQuit() {}
    virtual void OnAppFocus(bool /*focused*/) {}
    /// The object (or one of its parents) was moved under another parent or into another scene.
    virtual void OnParentChanged() {}
    virtual void OnContactEnter(const Collision& /*collision*/) {}
    virtual void OnContactStay(const Collision& /*collision*/) {}
    virtual void OnContactExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}

private:
    friend class Engine;
    friend class SceneObject;
    friend struct ComponentAccess;
    template <class T>
    friend std::unique_ptr<T> MakeComponent();

    SceneObject* m_object = nullptr;
    std::vector<RoutineId> m_routines;
    std::int32_t m_tickSlot[3] = {-1, -1, -1};
    HookBits m_hooks = HookBits::All;
    bool m_enabled = true;
    bool m_created = false;  // OnCreate has run
    bool m_live = false;     // OnEnable has run without a matching OnDisable
    bool m_started = false;  // OnStart has run
    bool m_startQueued = false;
    bool m_destroyQueued = false;
};

/// The engine's way into a component: the physics, input and app layers deliver their events
/// through these entry points, which call the protected hooks. Game code never calls them.
struct ComponentAccess {
    static void NotifyContact(Component& component, ContactPhase phase, const Collision& collision);
    static void NotifyTrigger(Component& component, ContactPhase phase, Collider& other);
    static void NotifyPointer(Component& component, PointerPhase phase, const PointerEvent& event);
    static void NotifyAppFocus(Component& component, bool focused) { component.OnAppFocus(focused); }
    /// The per-frame hooks the component's class overrides.
    static HookBits Hooks(const Component& component) { return component.m_hooks; }
};

namespace detail {

template <class M>
struct MemberOwner;
template <class C, class R, class... A>
struct MemberOwner<R (C::*)(A...)> {
    using type = C;
};

// Derives from T only to name its hooks with public access; never instantiated as an object.
template <class T>
struct HookProbe : T {
    using T::OnAfterTick;
    using T::OnPhysicsTick;
    using T::OnTick;
};

template <class M>
constexpr bool Overridden() {
    return !std::is_same_v<typename MemberOwner<M>::type, Component>;
}

}  // namespace detail

/// The per-frame hooks class T overrides.
template <class T>
constexpr HookBits HooksOf() {
    if constexpr (std::is_final_v<T>) {
        return HookBits::All;
    } else {
        using Probe = detail::HookProbe<T>;
        return (detail::Overridden<decltype(&Probe::OnTick)>() ? HookBits::Tick : HookBits::None) |
               (detail::Overridden<decltype(&Probe::OnAfterTick)>() ? HookBits::AfterTick : HookBits::None) |
               (detail::Overridden<decltype(&Probe::OnPhysicsTick)>() ? HookBits::PhysicsTick
                                                                      : HookBits::None);
    }
}

/// Makes a component of type T that knows which per-frame hooks its class overrides. Use this (or
/// SceneObject::AddComponent<T>) rather than a plain make_unique.
template <class T>
std::unique_ptr<T> MakeComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>();
    component->m_hooks = HooksOf<T>();
    return component;
}

}  // namespace ck
