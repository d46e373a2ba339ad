#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace ck {

/// Id of one entry in an event's list.
using ConnectionId = std::uint64_t;

/// Asked when a connection is released: true leaves the entry in the event's list instead of
/// removing it (the manager that owns the event is shutting down). An event names its rule once,
/// when it is made; `BaseManager<T>::ManagerEvent` names the manager's IsShuttingDown.
using SkipRemoval = bool (*)();

namespace detail {
/// What a connection reaches of its event: the removal of one entry. Lives as long as the event.
class ConnectionList {
public:
    virtual ~ConnectionList() = default;
    virtual void Remove(ConnectionId id) = 0;
};
}  // namespace detail

/// The one way to hold a subscription: `Event::Connect` returns it, and the entry stays in the
/// event's list for as long as the connection is held. Release() (or dropping, moving over or
/// destroying the connection) removes the entry, with two exceptions:
///
/// - the event is already gone: nothing to remove;
/// - the event has a skip rule, the subscriber is an engine object, and the rule says skip at that
///   moment (its manager is shutting down): the entry stays, and the event skips it once the
///   subscriber has been destroyed. A handler without an engine object is always removed, since
///   nothing would stop a leftover entry from running after its captures are gone.
///
/// Either way the connection is empty afterwards: a second Release does nothing, and a subscriber
/// that connects again holds one new entry.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(ScopedConnection&& other) noexcept;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept;
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Release(); }

    /// Ends the subscription now (see the class comment for when the entry is left in place).
    void Release();
    /// True while it holds an entry of an event that still exists.
    bool IsConnected() const { return m_id != 0 && !m_list.expired(); }

private:
    template <class... Args>
    friend class Event;
    ScopedConnection(std::weak_ptr<detail::ConnectionList> list, ConnectionId id, SkipRemoval skipRemoval)
        : m_list(std::move(list)), m_id(id), m_skipRemoval(skipRemoval) {}

    std::weak_ptr<detail::ConnectionList> m_list;
    ConnectionId m_id = 0;
    SkipRemoval m_skipRemoval = nullptr;
};

}  // namespace ck
