#pragma once

#include <cstdint>

namespace ck {

/// The frame clock of one engine: what Time reads.
struct Clock {
    float delta = 0;           ///< Game seconds of this frame (scaled, capped); fixed delta in physics ticks.
    float unscaledDelta = 0;   ///< Real seconds of this frame.
    float fixedDelta = 0.02f;  ///< Game seconds of one physics tick.
    float timeScale = 1;       ///< Game time per real time; 0 pauses game time.
    float maximumDelta = 1.f / 3;   ///< Cap of one frame's game time fed to the physics accumulator.
    double time = 0;                ///< Game seconds since start.
    double unscaledTime = 0;        ///< Real seconds since start, as frames measured them.
    double fixedTime = 0;           ///< Game time at the last physics tick.
    double physicsAccumulator = 0;  ///< Game seconds owed to physics ticks.
    std::int64_t frameCount = 0;    ///< Frames started so far (1 during the first frame).
    bool inPhysicsTick = false;
};

/// Time of the running engine, in the game's terms. Game time is scaled by the time scale; unscaled
/// and real time are not. Headless runs advance real time by the fixed frame delta, so runs repeat.
class Time {
public:
    /// Game seconds of the current frame; inside a physics tick, the fixed delta.
    static float Delta();
    static float UnscaledDelta();
    static float FixedDelta();
    /// Changes the physics step (game seconds); the next tick uses it.
    static void SetFixedDelta(float seconds);
    static float TimeScale();
    /// Sets the time scale; negative values are taken as 0.
    static void SetTimeScale(float scale);
    /// Game seconds since start.
    static double Now();
    /// Real seconds since start.
    static double RealNow();
    static std::int64_t FrameCount();
    static bool InPhysicsTick();

    /// Makes `clock` the one Time reads (the current engine's) and returns the previous one. Null
    /// means a still clock, as outside an engine.
    static Clock* SetCurrentClock(Clock* clock);
};

}  // namespace ck
