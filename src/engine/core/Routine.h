#pragma once

#include "casualkit/engine/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ck {

struct Clock;

/// Id of a running timed routine; 0 is "none".
using RoutineId = std::uint64_t;

/// Waits `seconds` of game time (scaled by the time scale). At least one frame, even for 0.
struct WaitForSeconds {
    float seconds = 0;
};
/// Waits `seconds` of real time, which runs on while the time scale is 0. At least one frame.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
/// Waits until the next frame.
struct NextFrame {};
/// Waits, from the next frame on, until the predicate is true.
struct WaitUntil {
    std::function<bool()> predicate;
};
/// Waits, from the next frame on, until the routine of that id has ended.
struct WaitForRoutine {
    RoutineId id = 0;
};

/// A timed routine: a C++20 coroutine owned by a component, written with the suffix CR
/// (`Routine DelayResolveCR(float delay)`), started with Component::StartRoutine. It runs at once up
/// to its first `co_await`, then is resumed by the engine once per frame, after the frame tick, when
/// its wait is over. It is stopped for good when its owner's object is deactivated or destroyed.
///
///     Routine Spawner::SpawnCR() {
///         while (true) {
///             Spawn();
///             co_await WaitForSeconds{interval};
///         }
///     }
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : std::uint8_t { Frame, GameTime, RealTime, Predicate, OtherRoutine };

    struct promise_type {
        WaitKind kind = WaitKind::Frame;
        double until = 0;
        std::int64_t frame = 0;  ///< The frame the wait began; resuming needs a later one.
        std::function<bool()> predicate;
        RoutineId other = 0;
        const Clock* clock = nullptr;
        bool stopped = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(NextFrame wait);
        std::suspend_always await_transform(WaitUntil wait);
        std::suspend_always await_transform(WaitForRoutine wait);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(m_handle, {}); }
    bool Valid() const { return static_cast<bool>(m_handle); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

/// Runs the timed routines of one engine, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : m_clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner` (a component) and runs it to its first wait. Returns its id, or 0
    /// when it ended before waiting.
    RoutineId Start(ObjectId owner, Routine routine);
    /// Stops the routine; it is never resumed again. Safe from inside the routine itself.
    void Stop(RoutineId id);
    /// False once it ended or was stopped (even before the sweep frees it).
    bool IsRunning(RoutineId id) const;
    /// The owner (component) of a running routine; null id when not running.
    ObjectId OwnerOf(RoutineId id) const;
    /// Resumes every routine whose wait is over; called once per frame after the frame tick.
    void Run();
    /// Stops every routine (the engine is shutting down).
    void StopAll();
    std::size_t Count() const { return m_live.size(); }

    /// Called when a routine ends or is stopped, with its owner (the component keeps its own list).
    std::function<void(ObjectId owner, RoutineId id)> onEnded;

private:
    struct Entry {
        RoutineId id;
        ObjectId owner;
        Routine::Handle handle;  ///< Null once the frame is gone; swept out by Run.
    };

    bool Ready(const Routine::promise_type& promise) const;
    // After a resume: a routine that finished or was stopped loses its frame. Returns true when it
    // is still waiting.
    bool Settle(Entry& entry);

    const Clock& m_clock;
    std::vector<Entry> m_entries;
    std::unordered_map<RoutineId, Routine::Handle> m_live;
    RoutineId m_nextId = 0;
    std::size_t m_stopsPending = 0;
    std::size_t m_holes = 0;
};

}  // namespace ck
