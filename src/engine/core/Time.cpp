/*
 * Forwards each call to one process-wide clock pointer, so callers need no engine at hand; nothing
 * here advances the clock.
 */
#include "casualkit/engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace ck {
namespace {

Clock* g_clock = nullptr;

// Outside an engine (a unit test of a lone helper) Time reads a still clock.
Clock& CurrentClock() {
    // One instance serves all callers and the setters can write to it, so a time scale set with no
    // current clock stays set.
    static Clock still;
    return g_clock ? *g_clock : still;
}

}  // namespace

float Time::Delta() {
    return CurrentClock().delta;
}
float Time::UnscaledDelta() {
    return CurrentClock().unscaledDelta;
}
float Time::FixedDelta() {
    return CurrentClock().fixedDelta;
}
void Time::SetFixedDelta(float seconds) {
    CurrentClock().fixedDelta = std::max(0.f, seconds);
}
float Time::TimeScale() {
    return CurrentClock().timeScale;
}
void Time::SetTimeScale(float scale) {
    CurrentClock().timeScale = std::max(0.f, scale);
}
double Time::Now() {
    return CurrentClock().time;
}
double Time::RealNow() {
    return CurrentClock().unscaledTime;
}
std::int64_t Time::FrameCount() {
    return CurrentClock().frameCount;
}
bool Time::InPhysicsTick() {
    return CurrentClock().inPhysicsTick;
}

// Only the pointer is kept, so the clock must outlive its time as current.
Clock* Time::SetCurrentClock(Clock* clock) {
    return std::exchange(g_clock, clock);
}

}  // namespace ck
