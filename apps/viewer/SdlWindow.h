#pragma once

#include <memory>
#include <string>

namespace ck::viewer {

class Viewer;

/// The desktop window: SDL2 with an OpenGL 3.3 core context. It hands the mouse and keys to the
/// game (through the viewer's GameView) and to the inspector, and keeps the viewer's own keys:
/// F1 shows or hides the inspector, F2 switches the orbit camera, and with the orbit camera on the
/// right and middle buttons and the wheel move it.
class SdlWindow {
public:
    /// A window of `width` × `height` pixels. Null, with an error logged, when SDL has no video or
    /// no such OpenGL context.
    static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// The largest scale (at most 1, in steps of 1/40) at which `width` × `height` fits the
    /// screen's usable area.
    static float FitScale(int width, int height);
    /// Lets the inspector read this window's input (call once the viewer has made its inspector).
    void AttachInspector();
    /// Stops feeding the inspector; call before the inspector goes.
    void DetachInspector();
    /// Handles every pending event.
    void PollEvents(Viewer& viewer);
    /// Starts a frame: draws go to the window, the inspector reads this window's input.
    void BeginFrame();
    void Present();
    int Width() const;
    int Height() const;

private:
    SdlWindow() = default;
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    bool m_inspectorAttached = false;
};

}  // namespace ck::viewer
