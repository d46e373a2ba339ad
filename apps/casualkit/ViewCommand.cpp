/*
 * Turns the command line of the view command into a ViewOptions and drives a ViewSession with it.
 * Values that can be judged alone, such as the size and the frame rate, are refused while parsing;
 * combinations of options are left to the session. View opens the session, runs frames until it is
 * done, and returns the exit code of its Finish.
 */
#include "ViewCommand.h"

#include "OptionChecks.h"
#include "ViewSession.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string>

namespace ck::app {
namespace {

constexpr int kMaxSide = 8192;  // beyond the framebuffers software OpenGL makes

// "WxH" with each side 1 .. kMaxSide; empty on success, else why not.
std::string ReadSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1080x1920" gives "1080" and "1920". A second x stays in the height
    // part and is refused there.
    const std::size_t x = text.find('x');
    const auto side = [](std::string_view part, int& out) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        // from_chars stops at the first character that is no digit, so the end must be reached
        // too: "1920px" fails. An empty part or a number too large for int comes back as an error,
        // and a negative one fails the range.
        return error == std::errc() && end == part.data() + part.size() && out >= 1 && out <= kMaxSide;
    };
    if (x == std::string::npos || !side(std::string_view(text).substr(0, x), width) ||
        !side(std::string_view(text).substr(x + 1), height)) {
        return "'" + text + "' is no size: expected WIDTHxHEIGHT in pixels, each 1 to " +
               std::to_string(kMaxSide) + " (1080x1920)";
    }
    return {};
}

}  // namespace

CLI::App* AddViewCommand(CLI::App& app, ViewOptions& options) {
    CLI::App* command = app.add_subcommand(
        "view", "Play a game folder in a window with the inspector, or offscreen with a screenshot");
    RunOptions& run = options.run;
    AddSessionOptions(*command, run);
    command
        ->add_option("--seconds", run.seconds,
                     "Seconds of game time to run (default: until the window closes)")
        ->check(PositiveFinite());
    command->add_option("--frames", run.frames, "Number of frames to run instead of --seconds")
        ->check(NonNegativeCount());
    command
        ->add_option("--fps", options.fps,
                     "Fixed frames per second (default: real time in a window, 60 offscreen)")
        ->check(PositiveFinite());
    command
        ->add_option_function<std::string>(
            "--size",
            [&options](const std::string& text) {
                // Width and height are written straight into the options; the width may already be
                // changed when the height is refused, but the exception then ends the parse.
                if (const std::string why = ReadSize(text, options.width, options.height); !why.empty()) {
                    throw CLI::ValidationError("--size", why);
                }
            },
            "The game's screen in pixels, WIDTHxHEIGHT (default 1080x1920; a window is scaled to fit)")
        ->type_name("WxH");
    command->add_flag("--offscreen", options.offscreen, "Draw without a display (EGL surfaceless)");
    command->add_option("--screenshot", options.screenshot,
                        "Offscreen: write the last frame to this PNG file");
    command->add_option("--font", options.font, "The font file texts are drawn with (default: DejaVu Sans)");
    command->add_flag("--inspector", options.inspector, "Offscreen: draw the inspector panel too");
    command->add_option("--select", options.select,
                        "Show this object (by name) in the inspector from the start");
    return command;
}

int View(const ViewOptions& options) {
    int exitCode = 0;
    // A null session means that nothing can be played, and exitCode then says why.
    const std::unique_ptr<ViewSession> session = ViewSession::Open(options, exitCode);
    if (!session) {
        return exitCode;
    }
    // Done is asked before each frame, the first included, so a run that is already over draws
    // none.
    while (!session->Done()) {
        session->Frame();
    }
    return session->Finish();
}

}  // namespace ck::app
