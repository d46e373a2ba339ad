/*
 * Builds a sequence by passing step handles to the current TweenSystem, which keeps the timeline;
 * with no current system the calls add nothing and still return the sequence for chaining.
 */
#include "casualkit/engine/tween/TweenSequence.h"

#include "casualkit/engine/tween/TweenSystem.h"
#include "casualkit/engine/tween/Tweens.h"

namespace ck {

TweenSequence& TweenSequence::Append(const Tween& tween) {
    if (TweenSystem* system = TweenSystem::Current()) {
        system->Insert(m_handle, tween.Handle(), -1, false);
    }
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (TweenSystem* system = TweenSystem::Current()) {
        system->Insert(m_handle, tween.Handle(), 0, true);
    }
    return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, const Tween& tween) {
    if (TweenSystem* system = TweenSystem::Current()) {
        // Negative times are raised to 0 because the system takes a negative time to mean the
        // current end.
        system->Insert(m_handle, tween.Handle(), std::max(0.f, seconds), false);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    return Append(tween::Interval(seconds));
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> action) {
    return Append(tween::Callback(std::move(action)));
}

}  // namespace ck
