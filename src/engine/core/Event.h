#pragma once

#include "casualkit/engine/core/Object.h"
#include "casualkit/engine/core/ReentryGuard.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/platform/Text.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ck {

/// Observer of every class-wide event raised (the run trace uses it). Receives the event's name only;
/// events that carry arguments also pass their texts.
using EventTap = void (*)(std::string_view name, const std::vector<std::string>& args);

namespace detail {
void SetEventTap(EventTap tap);
EventTap GetEventTap();
template <class A>
std::string EventArgText(const A& arg) {
    if constexpr (requires { ToText(arg); }) {
        return ToText(arg);
    } else {
        return "?";
    }
}
template <class... Args>
std::vector<std::string> EventArgTexts(const Args&... args) {
    return {EventArgText(args)...};
}
}  // namespace detail

/// A multicast event: class-wide on a manager (`LevelManager::OnGameStart`) or a member of one
/// object (`Toggler::OnToggleInt`).
///
/// - Subscribing is connecting: `m_gameStart = LevelManager::OnGameStart.Connect(this,
///   &GameSceneController::HandleGameStart);` The subscriber holds the returned ScopedConnection and
///   releases it (or lets it go) when the subscription's life ends: in OnDisable for one made in
///   OnEnable, or by being destroyed for one that lasts the subscriber's life.
/// - Handlers run in subscription order. Connecting twice adds two entries; each connection removes
///   only its own.
/// - Raise walks a snapshot: connections made and released while handlers run take effect from the
///   next raise.
/// - A handler whose owning object (scene object or component) has been destroyed is skipped.
/// - A raise from inside its own handlers (directly or through other events and action lists) is
///   refused with an error past ReentryGuard::kMaxDepth nested raises.
/// - `skipRemoval`, given once when the event is made, is asked whenever a connection of an engine
///   object is released; true leaves its entry in place (ScopedConnection has the rule). A manager's
///   events get their manager's rule through `BaseManager<T>::ManagerEvent`.
template <class... Args>
class Event {
public:
    constexpr explicit Event(std::string_view name = {}, SkipRemoval skipRemoval = nullptr)
        : m_name(name), m_skipRemoval(skipRemoval) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Connects `owner->method`; `owner` is also the lifetime guard when it is an engine Object.
    template <class T>
    [[nodiscard]] ScopedConnection Connect(T* owner, void (T::*method)(Args...)) {
        return Add(GuardOf(owner), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    /// Connects a free handler. `guard`, when given, skips the handler once that object is destroyed
    /// and makes the connection follow the event's skip rule.
    [[nodiscard]] ScopedConnection Connect(std::function<void(Args...)> handler,
                                           const Object* guard = nullptr) {
        return Add(guard ? guard->Id() : ObjectId{}, std::move(handler));
    }

    void Raise(Args... args) const {
        // A handler that raises this event again (directly or through others) is cut off after a
        // few turns rather than overflowing the stack.
        const ReentryGuard guard(this, m_name.empty() ? std::string_view("an unnamed event") : m_name);
        if (guard.Refused()) {
            return;
        }
        if (const EventTap tap = detail::GetEventTap(); tap && !m_name.empty()) {
            tap(m_name, detail::EventArgTexts(args...));
        }
        if (!m_list) {
            return;
        }
        const std::shared_ptr<const std::vector<Entry>> snapshot = m_list->entries;
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            if (!entry.guard.IsNull() && Object::Resolve(entry.guard) == nullptr) {
                continue;
            }
            entry.handler(args...);
        }
    }

    /// Entries in the list, including those left in place for destroyed subscribers.
    std::size_t Count() const { return m_list && m_list->entries ? m_list->entries->size() : 0; }
    std::string_view Name() const { return m_name; }

private:
    struct Entry {
        ConnectionId id;
        ObjectId guard;
        std::function<void(Args...)> handler;
    };
    // Shared with the connections (weakly), so that a connection outliving its event (one held on
    // another object's event) finds it gone instead of touching freed memory.
    struct List final : detail::ConnectionList {
        std::shared_ptr<const std::vector<Entry>> entries;
        ConnectionId nextId = 0;

        void Remove(ConnectionId id) override {
            Mutate([id](std::vector<Entry>& all) {
                std::erase_if(all, [id](const Entry& e) { return e.id == id; });
            });
        }
        // Copy on write: a raise in progress keeps its own snapshot alive.
        template <class F>
        void Mutate(F&& change) {
            auto next = entries ? std::make_shared<std::vector<Entry>>(*entries)
                                : std::make_shared<std::vector<Entry>>();
            change(*next);
            entries = std::move(next);
        }
    };

    template <class T>
    static ObjectId GuardOf(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return owner ? static_cast<const Object*>(owner)->Id() : ObjectId{};
        } else {
            return ObjectId{};
        }
    }

    ScopedConnection Add(ObjectId guard, std::function<void(Args...)> handler) {
        if (!m_list) {
            m_list = std::make_shared<List>();
        }
        const ConnectionId id = ++m_list->nextId;
        m_list->Mutate([&](std::vector<Entry>& all) { all.push_back({id, guard, std::move(handler)}); });
        // Only an entry that its guard will skip may be left behind by the skip rule.
        return ScopedConnection(m_list, id, guard.IsNull() ? nullptr : m_skipRemoval);
    }

    std::string_view m_name;
    SkipRemoval m_skipRemoval;
    std::shared_ptr<List> m_list;  // made at the first connection
};

}  // namespace ck
