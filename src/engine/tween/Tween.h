#pragma once

#include "casualkit/engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace ck {

class Object;

/// Identity of one tween inside the tween system of its engine.
struct TweenHandle {
    std::uint32_t slot = 0;
    std::uint64_t serial = 0;  ///< 0 is "no tween"; never reused within a process.

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
};

/// A handle to a running tween, made by the functions of engine/Tweens.h. Copies name the same
/// tween. Once the tween has ended (completed, killed, or its target destroyed) the handle reads as
/// inactive and its setters do nothing, so keeping a handle around is always safe.
///
/// Setters are meant to be chained right after the tween is made, before the frame's tween update:
///
///     tween::Move(GetTransform(), target, 0.5f).SetEase(Ease::InOutSine).OnComplete([this] { Land(); });
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenHandle handle) : m_handle(handle) {}

    /// Still running (or waiting for its delay).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    /// Ends the tween where it is, without its completion action. With `complete` it first jumps to
    /// its end value and runs the completion action.
    void Kill(bool complete = false);

    /// The easing curve. Default OutQuad. Punches and shakes ignore it.
    Tween& SetEase(Ease ease);
    /// Seconds to wait before starting; the start value is read when the wait is over. Default 0.
    Tween& SetDelay(float seconds);
    /// Runs on real time (on while the time scale is 0) instead of game time. Default game time.
    Tween& SetRealTime(bool realTime = true);
    /// Also ends the tween, silently, once `owner` is destroyed (for tweens of a value that lives on
    /// a component, and for completion actions that use it).
    Tween& SetLink(const Object& owner);
    /// Runs once when the tween reaches its end (not when it is killed or loses its target).
    Tween& OnComplete(std::function<void()> action);

    /// Seconds from start to end, delay excluded (a sequence: its whole length).
    float Duration() const;
    /// Seconds run so far, delay included.
    double Elapsed() const;

    TweenHandle Handle() const { return m_handle; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.m_handle == b.m_handle; }

protected:
    TweenHandle m_handle;
};

}  // namespace ck
