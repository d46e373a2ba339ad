#include "casualkit/engine/core/Routine.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/platform/Log.h"

#include <exception>

namespace ck {

void Routine::promise_type::unhandled_exception() {
    // No exception leaves a routine: it is logged and the routine ends.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine stopped by an error: {0}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown error");
    }
    stopped = true;
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
    kind = WaitKind::GameTime;
    until = clock->time + wait.seconds;
    frame = clock->frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    kind = WaitKind::RealTime;
    until = clock->unscaledTime + wait.seconds;
    frame = clock->frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    kind = WaitKind::Frame;
    frame = clock->frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    kind = WaitKind::Predicate;
    predicate = std::move(wait.predicate);
    frame = clock->frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForRoutine wait) {
    kind = WaitKind::OtherRoutine;
    other = wait.id;
    frame = clock->frameCount;
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineId RoutineScheduler::Start(ObjectId owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return 0;
    }
    handle.promise().clock = &m_clock;
    const RoutineId id = ++m_nextId;
    m_live.emplace(id, handle);
    m_entries.push_back({id, owner, handle});
    // The entry may move when the routine starts others; work on a copy and write back by id.
    Entry entry = m_entries.back();
    handle.resume();
    if (Settle(entry)) {
        return id;
    }
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->id == id) {
            it->handle = {};
            ++m_holes;  // swept by the next Run: this may be inside one, walking the list
            break;
        }
    }
    return 0;
}

ObjectId RoutineScheduler::OwnerOf(RoutineId id) const {
    if (!m_live.contains(id)) {
        return {};
    }
    for (const Entry& entry : m_entries) {
        if (entry.id == id) {
            return entry.owner;
        }
    }
    return {};
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const auto it = m_live.find(id);
    return it != m_live.end() && !it->second.promise().stopped;
}

void RoutineScheduler::Stop(RoutineId id) {
    const auto it = m_live.find(id);
    if (it == m_live.end()) {
        return;
    }
    // The frame is destroyed by the next sweep, never here: the routine may be the one running now.
    it->second.promise().stopped = true;
    ++m_stopsPending;
}

bool RoutineScheduler::Ready(const Routine::promise_type& promise) const {
    if (m_clock.frameCount <= promise.frame) {
        return false;
    }
    switch (promise.kind) {
        case Routine::WaitKind::Frame:
            return true;
        case Routine::WaitKind::GameTime:
            return m_clock.time >= promise.until;
        case Routine::WaitKind::RealTime:
            return m_clock.unscaledTime >= promise.until;
        case Routine::WaitKind::Predicate:
            return !promise.predicate || promise.predicate();
        case Routine::WaitKind::OtherRoutine:
            return !m_live.contains(promise.other);
    }
    return true;
}

bool RoutineScheduler::Settle(Entry& entry) {
    if (!entry.handle) {
        return false;
    }
    const bool over = entry.handle.done() || entry.handle.promise().stopped;
    if (!over) {
        return true;
    }
    entry.handle.destroy();
    entry.handle = {};
    m_live.erase(entry.id);
    if (onEnded) {
        onEnded(entry.owner, entry.id);
    }
    return false;
}

void RoutineScheduler::Run() {
    // Routines started while this pass runs have already run to their first wait; they are not
    // looked at until the next pass (their wait lasts at least a frame anyway).
    const std::size_t count = m_entries.size();
    std::size_t ended = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Entry entry = m_entries[i];
        if (!entry.handle) {
            continue;
        }
        if (!entry.handle.promise().stopped) {
            if (!Ready(entry.handle.promise())) {
                continue;
            }
            entry.handle.resume();
        }
        if (!Settle(entry)) {
            m_entries[i].handle = {};
            ++ended;
        }
    }
    // A routine stopped by another during this pass is swept here rather than on the next pass.
    if (m_stopsPending > 0) {
        m_stopsPending = 0;
        for (Entry& entry : m_entries) {
            if (entry.handle && entry.handle.promise().stopped) {
                Settle(entry);
                ++ended;
            }
        }
    }
    if (ended > 0 || m_holes > 0) {
        m_holes = 0;
        std::erase_if(m_entries, [](const Entry& entry) { return !entry.handle; });
    }
}

void RoutineScheduler::StopAll() {
    for (Entry& entry : m_entries) {
        if (entry.handle) {
            entry.handle.promise().stopped = true;
            Settle(entry);
        }
    }
    m_entries.clear();
    m_live.clear();
}

}  // namespace ck
