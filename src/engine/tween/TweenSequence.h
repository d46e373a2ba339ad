#pragma once

#include "casualkit/engine/tween/Tween.h"

#include <functional>

namespace ck {

/// A tween made of tweens on one timeline (tween::NewSequence()). A tween put into a sequence stops
/// running on its own: the sequence starts it at its place on the timeline, and its start value is
/// read then, so each step continues from where the one before left off:
///
///     TweenSequence punch = tween::NewSequence();
///     punch.Append(tween::Scale(t, Vec3(1.5f), 0.1f)).Append(tween::Scale(t, Vec3(1), 0.1f));
///
/// A step whose target is destroyed ends silently; the rest of the sequence goes on. Killing the
/// sequence kills its steps. The sequence itself runs without easing.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    explicit TweenSequence(TweenHandle handle) : Tween(handle) {}

    /// Adds `tween` after everything added so far.
    TweenSequence& Append(const Tween& tween);
    /// Adds `tween` starting together with the step added last.
    TweenSequence& Join(const Tween& tween);
    /// Adds `tween` at `seconds` from the sequence's start.
    TweenSequence& Insert(float seconds, const Tween& tween);
    /// Adds a pause after everything added so far.
    TweenSequence& AppendInterval(float seconds);
    /// Adds an action run when the timeline reaches the current end.
    TweenSequence& AppendCallback(std::function<void()> action);
};

}  // namespace ck
