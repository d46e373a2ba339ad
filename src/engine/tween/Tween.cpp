/*
 * Forwards each call on a tween handle to its record in the current tween system. The handle is
 * looked up afresh every time and no record pointer is kept, so setters on an ended tween change
 * nothing and still return the handle for chaining.
 */
#include "casualkit/engine/tween/Tween.h"

#include "casualkit/engine/core/Object.h"
#include "casualkit/engine/tween/TweenSystem.h"

#include <algorithm>

namespace ck {
namespace {

// Null when there is no current system or it has no record for the handle; callers must check.
TweenSystem::Record* Live(TweenHandle handle) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Find(handle) : nullptr;
}

}  // namespace

bool Tween::IsActive() const {
    return Live(m_handle) != nullptr;
}

void Tween::Kill(bool complete) {
    if (TweenSystem* system = TweenSystem::Current()) {
        system->Kill(m_handle, complete);
    }
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = Live(m_handle)) {
        r->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once the tween has started; negative delays become 0.
    if (auto* r = Live(m_handle); r && !r->started) {
        r->delay = std::max(0.f, seconds);
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto* r = Live(m_handle)) {
        r->realTime = realTime;
    }
    return *this;
}

Tween& Tween::SetLink(const Object& owner) {
    if (auto* r = Live(m_handle)) {
        // Stores the owner's id, not a pointer, so the record never holds a dangling reference.
        r->link = owner.Id();
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto* r = Live(m_handle)) {
        r->onComplete = std::move(action);
    }
    return *this;
}

float Tween::Duration() const {
    const auto* r = Live(m_handle);
    return r ? r->duration : 0.f;
}

double Tween::Elapsed() const {
    const auto* r = Live(m_handle);
    return r ? r->elapsed : 0.0;
}

}  // namespace ck
