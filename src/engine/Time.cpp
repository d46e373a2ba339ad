/*
 * Gives static access to the current engine's clock, looked up anew at each call. The setters
 * write to that same clock, raising negative values to 0.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

#include <algorithm>

namespace ck {
namespace {

// Outside an engine (a unit test of a lone helper) Time reads a still clock.
Clock& CurrentClock() {
    // One clock shared by all calls made outside an engine: a time scale or fixed step set there
    // stays for later calls.
    static Clock still;
    Engine* engine = Engine::Current();
    return engine ? engine->GetClock() : still;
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
    // Scale 0 is allowed, while -1 is stored as 0, so the scale is not negative after this call.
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

}  // namespace ck
