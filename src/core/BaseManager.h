#pragma once

#include "casualkit/core/Fwd.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/scene/Engine.h"

#include <string_view>

namespace ck {

/// What every manager offers the game manager's start-up sequence: a call once start-up has reached
/// it, in the order of the game manager's list.
class IManager {
public:
    virtual ~IManager() = default;
    /// Start-up has reached this manager; load what it keeps and hand it on.
    virtual void OnLoadDone() = 0;
};

/// Base of every long-lived service: one component of its kind, found from anywhere through the
/// class-wide Instance. `T` is the manager's own class (`class SaveManager : public
/// BaseManager<SaveManager>`). Each T has its own copy of the class-wide state.
///
/// The shutting-down flag goes up when the manager is destroyed or the app quits and down again when
/// a manager of that type is enabled or started. A manager's class-wide events are ManagerEvents:
/// a component's connection to one, released while the manager is shutting down, leaves the event
/// alone (the entry stays and is skipped once the component is gone). That is the one place the
/// rule lives; subscribers hold their connections and never test IsShuttingDown themselves.
template <class T>
class BaseManager : public Component, public IManager {
public:
    /// The manager, or null while it is shutting down. When none is cached yet it is looked up as the
    /// first active T in the loaded scenes (and stays null when there is none). Main thread only.
    static T* Instance() {
        if (m_isShuttingDown) {
            return nullptr;
        }
        if (T* cached = m_instance.Get()) {
            return cached;
        }
        Engine* engine = Engine::Current();
        if (engine == nullptr) {
            return nullptr;
        }
        m_instance = engine->FindFirstOfType<T>();
        return m_instance.Get();
    }
    /// True once the manager has been destroyed or the app is quitting, until a manager of this type
    /// is enabled again.
    static bool IsShuttingDown() { return m_isShuttingDown; }

    /// A class-wide event of this manager (`static inline ManagerEvent<bool>
    /// OnGameEnd{"GameManager.OnGameEnd"};`): an Event whose skip rule is IsShuttingDown.
    template <class... Args>
    class ManagerEvent : public Event<Args...> {
    public:
        constexpr explicit ManagerEvent(std::string_view name)
            : Event<Args...>(name, &BaseManager::IsShuttingDown) {}
    };

    /// Nothing in the base; managers that load state at start-up override it.
    void OnLoadDone() override {}
    /// Takes what this manager keeps from the player's record; nothing in the base.
    virtual void LoadSavedData(PlayerSave& /*playerData*/) {}

protected:
    void OnAppQuit() override { m_isShuttingDown = true; }
    void OnDestroy() override { m_isShuttingDown = true; }
    void OnStart() override { m_isShuttingDown = false; }
    void OnEnable() override { m_isShuttingDown = false; }

    /// The cached instance; a weak handle, so a destroyed manager is never handed out.
    static inline Ref<T> m_instance;
    static inline bool m_isShuttingDown = false;
};

}  // namespace ck
