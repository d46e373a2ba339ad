/*
 * Holds one viewed run from start to exit code: the run itself, a window or an offscreen
 * framebuffer, the viewer that draws, and the loop that steps the engine. Open builds these in
 * order through Start and hands out a session only when all succeeded. Frame then handles events,
 * steps the game and, in a window, draws it. Finish must come last: it takes the screenshot, ends
 * the run and gives the exit code.
 */
#include "ViewSession.h"

#include "Framebuffer.h"
#include "GameView.h"
#include "OffscreenContext.h"
#include "Screenshot.h"
#include "SdlWindow.h"
#include "Viewer.h"
#include "casualkit/engine/app/RunTrace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ck::app {

ViewSession::ViewSession(const ViewOptions& options) : m_options(options) {}

std::unique_ptr<ViewSession> ViewSession::Open(const ViewOptions& options, int& exitCode) {
    std::unique_ptr<ViewSession> session(new ViewSession(options));
    exitCode = session->Start();
    if (exitCode != 0) {
        // The destructor also runs for a session that Start left half built, which is why it tests
        // its members before using them.
        session.reset();
    }
    return session;
}

ViewSession::~ViewSession() {
    // The trace may still write its last line when the run goes: not into the viewer's log then.
    if (m_run && m_run->Trace() != nullptr) {
        m_run->Trace()->SetLineObserver(nullptr);
    }
    if (m_window) {
        m_window->DetachInspector();  // ImGui's context goes with the viewer, before the window
    }
}

int ViewSession::Start() {
    // Offscreen there is no window to close, so without a frame count or a time the run would have
    // no end.
    if (m_options.offscreen && !m_options.run.frames && !m_options.run.seconds) {
        std::fprintf(stderr,
                     "casualkit view: --offscreen runs a given time: give --frames N or --seconds S\n");
        return 2;
    }
    if (!m_options.offscreen && !m_options.screenshot.empty()) {
        std::fprintf(stderr, "casualkit view: --screenshot is taken offscreen: add --offscreen\n");
        return 2;
    }
    // A copy, since the trace setting is changed for this run only.
    RunOptions run = m_options.run;
    run.traceWithoutFile = true;  // the inspector's event log reads the trace's lines
    int exitCode = 0;
    m_run = RunSession::Open(run, "view", exitCode);
    if (!m_run) {
        return exitCode;
    }

    const bool inspector = !m_options.offscreen || m_options.inspector;
    // The panel takes extra width beside the game instead of covering it; 0 when there is no
    // inspector.
    const int panel = inspector ? viewer::Inspector::kPanelWidth : 0;
    float scale = 1;
    if (m_options.offscreen) {
        m_offscreen = viewer::OffscreenContext::Create();
        if (m_offscreen) {
            m_framebuffer = std::make_unique<viewer::Framebuffer>(m_options.width + panel, m_options.height);
            if (!m_framebuffer->IsValid()) {
                std::fprintf(stderr, "casualkit view: no offscreen framebuffer of %d x %d pixels\n",
                             m_options.width + panel, m_options.height);
                return 2;
            }
        }
    } else {
        scale = viewer::SdlWindow::FitScale(m_options.width + panel, m_options.height);
        // Only the game's part is scaled; the panel keeps its full width. At scale 0.5, 1080x1920
        // becomes 540x960 plus the panel. The lower bound of 1 keeps a tiny side from rounding to
        // 0.
        const int viewWidth =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(m_options.width) * scale)));
        const int viewHeight =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(m_options.height) * scale)));
        m_window = viewer::SdlWindow::Create("casualkit view", viewWidth + panel, viewHeight);
    }
    // Both ways of drawing meet here: a failed offscreen context was passed over above so that it
    // ends in this message.
    if (!m_offscreen && !m_window) {
        std::fprintf(stderr, "casualkit view: no OpenGL context (see the errors above)\n");
        return 2;
    }
    m_viewer = viewer::Viewer::Create(m_options.font, m_run->Registry(), scale, inspector);
    if (!m_viewer) {
        std::fprintf(stderr, "casualkit view: cannot draw the game (see the errors above)\n");
        return 2;
    }
    if (m_window) {
        // Attached only now because ImGui's context belongs to the viewer, which did not exist
        // when the window was made.
        m_window->AttachInspector();
    }
    if (viewer::Inspector* shown = m_viewer->GetInspector(); shown != nullptr && !m_options.select.empty()) {
        shown->SelectByName(m_options.select);
    }
    if (RunTrace* trace = m_run->Trace()) {
        viewer::EventLog& log = m_viewer->Log();
        // The observer keeps a reference to the viewer's log, so it must be removed before the
        // viewer goes; the destructor does that.
        trace->SetLineObserver([&log](const std::string& line) { log.Add(line); });
    }
    // Offscreen frames keep a fixed delta even without --fps, so that a run can be repeated.
    FramePacing pacing{m_options.run.frames, m_options.run.seconds, m_options.fps};
    if (m_options.offscreen && !pacing.fps) {
        pacing.fps = FrameLoop::kDefaultFps;
    }
    m_loop = std::make_unique<FrameLoop>(m_run->GetEngine(), pacing);
    m_viewer->Layout(m_run->GetEngine(), Width(), Height());
    // Taken as the last step, so that the time spent loading does not count towards the first
    // frame.
    m_lastFrame = std::chrono::steady_clock::now();
    return 0;
}

int ViewSession::Width() const {
    // After a successful Start there is either a window or a framebuffer, so one of the two can be
    // relied on. The width includes the inspector panel.
    return m_window ? m_window->Width() : m_framebuffer->Width();
}

int ViewSession::Height() const {
    return m_window ? m_window->Height() : m_framebuffer->Height();
}

bool ViewSession::Done() const {
    return m_loop->Done() || m_viewer->Controls().quit;
}

viewer::GameView& ViewSession::View() {
    return m_viewer->View();
}

void ViewSession::Frame() {
    const auto now = std::chrono::steady_clock::now();
    // A frame that waited on a debugger or a dragged window counts as a quarter second at most.
    const float realDelta = std::clamp(std::chrono::duration<float>(now - m_lastFrame).count(), 0.f, 0.25f);
    m_frameMilliseconds = realDelta * 1000.f;
    // Updated while paused too, so the first step after a pause does not receive its whole length.
    m_lastFrame = now;
    Engine& engine = m_run->GetEngine();
    viewer::ViewControls& controls = m_viewer->Controls();
    if (m_window) {
        // Events come before the layout and the step, so that a changed control already acts on
        // this frame.
        m_window->PollEvents(*m_viewer);
    }
    m_viewer->Layout(engine, Width(), Height());
    // While paused the game stands still but is still drawn. stepOnce lets a single step through
    // and is cleared, so the next frame is paused again.
    if (!controls.paused || controls.stepOnce) {
        // The time scale applies to a fixed delta as well: at scale 2, a 60th becomes a 30th of a
        // second. A negative scale counts as 0, which still steps, with no time passing.
        m_loop->Step(m_loop->NextDelta(realDelta) * std::max(controls.timeScale, 0.f));
        controls.stepOnce = false;
    }
    if (m_window) {
        // Offscreen, only the frame read back is drawn (ReadPixels): the others are seen by nobody.
        m_window->BeginFrame();
        m_viewer->Draw(engine, m_frameMilliseconds);
        m_window->Present();
    }
}

std::vector<std::uint8_t> ViewSession::ReadPixels() const {
    // A session with a window has no framebuffer and gives no pixels.
    if (!m_framebuffer) {
        return {};
    }
    m_framebuffer->Bind();
    // Draws the state after the last step here, since Frame draws nothing offscreen.
    m_viewer->Draw(m_run->GetEngine(), m_frameMilliseconds);
    return m_framebuffer->ReadPixels();
}

int ViewSession::Finish() {
    std::vector<std::uint8_t> pixels;
    // Start refuses a screenshot without offscreen, so pixels are present only when there is a
    // framebuffer to ask for the size below.
    if (!m_options.screenshot.empty()) {
        pixels = ReadPixels();
    }
    // The run ends before the screenshot is written, so that the image is no file of the game's trace.
    int exitCode = m_run->Finish();
    if (!pixels.empty() &&
        !viewer::WritePng(m_options.screenshot, m_framebuffer->Width(), m_framebuffer->Height(), pixels)) {
        // The larger code wins: a failed PNG turns 0 into 1 but leaves a 2 from the run as it is.
        exitCode = std::max(exitCode, 1);
    }
    return exitCode;
}

}  // namespace ck::app
