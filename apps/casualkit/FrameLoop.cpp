/*
 * Turns pacing options into an end condition and steps the engine until it holds. The constructor
 * fixes absolute end times from the engine's clock, Done compares the clock with them, and Step
 * counts the frames a frame limit is measured against.
 */
#include "FrameLoop.h"

#include "casualkit/engine/scene/Engine.h"

namespace ck::app {

FrameLoop::FrameLoop(Engine& engine, const FramePacing& pacing)
    : m_engine(engine),
      m_frames(pacing.frames),
      m_fixedDelta(1.f / (pacing.fps && *pacing.fps > 0 ? *pacing.fps : kDefaultFps)),
      m_realTime(!pacing.fps) {
    if (!m_frames && pacing.seconds) {
        m_gameEnd = engine.GetClock().time + *pacing.seconds;
        m_realEnd = engine.GetClock().unscaledTime + *pacing.seconds;
    }
}

bool FrameLoop::Done() const {
    if (m_engine.IsQuitting()) {
        return true;
    }
    if (m_frames) {
        return m_framesRun >= *m_frames;
    }
    if (!m_gameEnd) {
        return false;
    }
    // The same ends as Engine::RunSeconds, so that a run and a view of one script stop on one frame.
    const Clock& clock = m_engine.GetClock();
    // The 1e-9 absorbs rounding in the summed deltas, which could otherwise cost one extra frame.
    if (clock.time + 1e-9 >= *m_gameEnd) {
        return true;
    }
    return clock.timeScale <= 0 && clock.unscaledTime + 1e-9 >= *m_realEnd;
}

float FrameLoop::NextDelta(float realSeconds) const {
    return m_realTime ? realSeconds : m_fixedDelta;
}

void FrameLoop::Step(float delta) {
    m_engine.Frame(delta);
    ++m_framesRun;
}

void FrameLoop::RunToEnd() {
    while (!Done()) {
        Step(m_fixedDelta);
    }
}

}  // namespace ck::app
