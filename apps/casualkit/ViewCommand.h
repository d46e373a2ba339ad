#pragma once

#include "RunCommand.h"

#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace ck::app {

/// Options of `casualkit view`: the run's (game folder, seed, input script, trace, data folder,
/// --frames / --seconds) and the window's.
struct ViewOptions {
    RunOptions run;
    /// Fixed frames per second; unset: each frame lasts the real time it took (a window) or a 60th
    /// (offscreen, so that a run can be repeated).
    std::optional<float> fps;
    /// The game's screen in pixels (--size WxH); a window is scaled down to fit the desktop.
    int width = 1080;
    int height = 1920;
    /// Draw without a display into an offscreen framebuffer (EGL surfaceless).
    bool offscreen = false;
    /// Offscreen: write the last frame here as a PNG.
    std::filesystem::path screenshot;
    /// The font the game's texts are drawn with.
    std::filesystem::path font = kDefaultFont;
    /// Offscreen: draw the inspector panel too (a window always has it; F1 hides it).
    bool inspector = false;
    /// The object the inspector shows from the start (its name); empty: none.
    std::string select;

    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

/// Adds the `view` subcommand with its options to `app`.
CLI::App* AddViewCommand(CLI::App& app, ViewOptions& options);

/// Plays the game as `run` does (the same boot, frame loop, script and trace) and shows it: in a
/// window with the inspector, or offscreen for a number of frames with a screenshot at the end.
/// Returns the process exit code (2 when the game, the options, the font or the graphics are
/// refused).
int View(const ViewOptions& options);

}  // namespace ck::app
