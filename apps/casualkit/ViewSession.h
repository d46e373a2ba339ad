#pragma once

#include "FrameLoop.h"
#include "RunSession.h"
#include "ViewCommand.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace ck::viewer {
class Framebuffer;
class GameView;
class OffscreenContext;
class SdlWindow;
class Viewer;
}  // namespace ck::viewer

namespace ck::app {

/// One `casualkit view`: a RunSession played through the shared FrameLoop and drawn by the viewer,
/// in a window or offscreen. Tests drive it frame by frame and press the mouse through View().
class ViewSession {
public:
    /// Null, with the reasons on stderr or in the log and `exitCode` set, when it cannot start.
    static std::unique_ptr<ViewSession> Open(const ViewOptions& options, int& exitCode);
    ~ViewSession();
    ViewSession(const ViewSession&) = delete;
    ViewSession& operator=(const ViewSession&) = delete;

    /// The frames are over, or the window was closed.
    bool Done() const;
    /// One frame: the window's events, the game's frame (unless paused), the drawing.
    void Frame();
    /// Where the game is in the window, and its mouse.
    viewer::GameView& View();
    Engine& GetEngine() { return m_run->GetEngine(); }
    /// The last frame drawn, rows top first, RGBA (offscreen only; empty in a window).
    std::vector<std::uint8_t> ReadPixels() const;
    int Width() const;
    int Height() const;

    /// Ends the run (summary, trace) and, offscreen, writes the screenshot. The exit code.
    int Finish();

private:
    explicit ViewSession(const ViewOptions& options);
    int Start();

    ViewOptions m_options;
    std::unique_ptr<RunSession> m_run;
    // The graphics context outlives everything drawn with it: declared before them.
    std::unique_ptr<viewer::OffscreenContext> m_offscreen;
    std::unique_ptr<viewer::SdlWindow> m_window;
    std::unique_ptr<viewer::Framebuffer> m_framebuffer;
    std::unique_ptr<viewer::Viewer> m_viewer;
    std::unique_ptr<FrameLoop> m_loop;
    std::chrono::steady_clock::time_point m_lastFrame;
    float m_frameMilliseconds = 0;
};

}  // namespace ck::app
