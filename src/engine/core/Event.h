#pragma once

#include "casualkit/engine/core/Object.h"
#include "casualkit/platform/Text.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ck {

/// Id of one subscription, for Event::Unsubscribe(ConnectionId).
using ConnectionId = std::uint64_t;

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

/// A class-wide multicast event (`LevelManager::OnGameStart`).
///
/// - Handlers run in subscription order. Subscribing twice adds two entries; Unsubscribe removes one
///   (the most recently added matching entry).
/// - Raise walks a snapshot: subscriptions and removals made while handlers run take effect from the
///   next raise.
/// - A handler whose owning object (scene object or component) has been destroyed is skipped.
template <class... Args>
class Event {
public:
    explicit Event(std::string_view name = {}) : m_name(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribes `owner->method`; `owner` is also the lifetime guard when it is an engine Object.
    template <class T>
    ConnectionId Subscribe(T* owner, void (T::*method)(Args...)) {
        return Add(MakeKey(owner, method), GuardOf(owner),
                   [owner, method](Args... args) { (owner->*method)(args...); });
    }
    /// Removes one subscription of `owner->method`; nothing when there is none.
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        RemoveKey(MakeKey(owner, method));
    }
    /// Subscribes a free handler; keep the id to unsubscribe. `guard`, when given, skips the handler
    /// once that object is destroyed.
    ConnectionId Subscribe(std::function<void(Args...)> handler, const Object* guard = nullptr) {
        return Add(Key{}, guard ? guard->Id() : ObjectId{}, std::move(handler));
    }
    void Unsubscribe(ConnectionId id) {
        Mutate([id](std::vector<Entry>& entries) {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        });
    }
    void Clear() { m_entries.reset(); }

    void Raise(Args... args) const {
        if (const EventTap tap = detail::GetEventTap(); tap && !m_name.empty()) {
            tap(m_name, detail::EventArgTexts(args...));
        }
        const std::shared_ptr<const std::vector<Entry>> snapshot = m_entries;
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

    std::size_t Count() const { return m_entries ? m_entries->size() : 0; }
    std::string_view Name() const { return m_name; }

private:
    struct Key {
        const void* owner = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        bool operator==(const Key& other) const {
            return owner == other.owner && std::memcmp(method, other.method, sizeof method) == 0;
        }
    };
    struct Entry {
        ConnectionId id;
        Key key;
        ObjectId guard;
        std::function<void(Args...)> handler;
    };

    template <class T, class M>
    static Key MakeKey(T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key key;
        key.owner = owner;
        std::memcpy(key.method, &method, sizeof(M));
        return key;
    }
    template <class T>
    static ObjectId GuardOf(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return owner ? static_cast<const Object*>(owner)->Id() : ObjectId{};
        } else {
            return ObjectId{};
        }
    }

    ConnectionId Add(const Key& key, ObjectId guard, std::function<void(Args...)> handler) {
        const ConnectionId id = ++m_nextId;
        Mutate([&](std::vector<Entry>& entries) { entries.push_back({id, key, guard, std::move(handler)}); });
        return id;
    }
    void RemoveKey(const Key& key) {
        Mutate([&key](std::vector<Entry>& entries) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                if (it->key.owner != nullptr && it->key == key) {
                    entries.erase(std::next(it).base());
                    return;
                }
            }
        });
    }
    // Copy on write: a raise in progress keeps its own snapshot alive.
    template <class F>
    void Mutate(F&& change) {
        auto next = m_entries ? std::make_shared<std::vector<Entry>>(*m_entries)
                              : std::make_shared<std::vector<Entry>>();
        change(*next);
        m_entries = std::move(next);
    }

    std::string_view m_name;
    std::shared_ptr<const std::vector<Entry>> m_entries;
    ConnectionId m_nextId = 0;
};

/// Keeps one subscription and removes it when it goes away or Release() is called. The removal is
/// skipped when `skipRemoval` says so at that moment (a manager that is shutting down).
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(std::function<void()> release, std::function<bool()> skipRemoval = {})
        : m_release(std::move(release)), m_skipRemoval(std::move(skipRemoval)) {}
    ScopedConnection(ScopedConnection&& other) noexcept { *this = std::move(other); }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Release();
            m_release = std::exchange(other.m_release, {});
            m_skipRemoval = std::exchange(other.m_skipRemoval, {});
        }
        return *this;
    }
    ~ScopedConnection() { Release(); }

    void Release() {
        if (m_release && !(m_skipRemoval && m_skipRemoval())) {
            m_release();
        }
        m_release = {};
        m_skipRemoval = {};
    }

private:
    std::function<void()> m_release;
    std::function<bool()> m_skipRemoval;
};

}  // namespace ck
