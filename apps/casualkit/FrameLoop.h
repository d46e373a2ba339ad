#pragma once

#include <optional>

namespace ck {
class Engine;
}

namespace ck::app {

/// How long a run lasts and how its frames are timed (`--frames`, `--seconds`, `--fps`).
struct FramePacing {
    /// Number of frames to run; wins over `seconds`.
    std::optional<int> frames;
    /// Seconds of game time to run; with neither set the loop runs until stopped.
    std::optional<double> seconds;
    /// Frames per second of a fixed frame delta; unset: each frame lasts the real time it took.
    std::optional<float> fps;
};

/// The frame loop `casualkit run` and `casualkit view` share: a headless run steps it as fast as it
/// can with the fixed delta, a window steps it once per drawn frame. It stops where Engine::RunFrames
/// and Engine::RunSeconds would: after the frames, once the game time is reached (or as much real
/// time, while a time scale of 0 holds the game still), or when the engine quits.
class FrameLoop {
public:
    FrameLoop(Engine& engine, const FramePacing& pacing);

    /// Nothing more to run.
    bool Done() const;
    /// The delta of the next frame: the fixed one, or `realSeconds` when frames follow real time.
    float NextDelta(float realSeconds) const;
    /// Runs one frame of `delta` seconds (NextDelta).
    void Step(float delta);
    /// Runs every remaining frame with the fixed delta (a headless run).
    void RunToEnd();
    /// Frames run through this loop.
    int FramesRun() const { return m_framesRun; }

    static constexpr float kDefaultFps = 60;

private:
    Engine& m_engine;
    std::optional<int> m_frames;
    std::optional<double> m_gameEnd;
    std::optional<double> m_realEnd;
    float m_fixedDelta;
    bool m_realTime;
    int m_framesRun = 0;
};

}  // namespace ck::app
