#pragma once

namespace ck::viewer {

/// What the person at the viewer changes about the run (inspector and keys). None of it reaches a
/// headless run: the game sees only the frames it is given.
struct ViewControls {
    /// No frames run while paused; `stepOnce` runs one.
    bool paused = false;
    bool stepOnce = false;
    /// Multiplies each frame's delta (the game's own time scale applies on top).
    float timeScale = 1;
    /// The inspector panel is shown (F1).
    bool inspectorShown = true;
    /// The free orbit camera replaces the game's camera (F2).
    bool orbit = false;
    /// The window asked to close.
    bool quit = false;
};

}  // namespace ck::viewer
