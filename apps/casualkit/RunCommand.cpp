#include "RunCommand.h"

#include "FrameLoop.h"
#include "RunSession.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace ck::app {

std::filesystem::path SampleGameDir() {
    // An installed program keeps the game in its prefix, reached from the program's own folder
    // (bin/../share/casualkit/game) so that the prefix can be anywhere; a program in the build tree
    // has nothing there and plays the source tree's game.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            (self.parent_path() / CK_INSTALLED_GAME_DIR).lexically_normal();
        if (std::filesystem::exists(installed / "settings.json", error)) {
            return installed;
        }
    }
    return CK_SAMPLE_GAME_DIR;
}

int Run(const RunOptions& options) {
    int exitCode = 0;
    const std::unique_ptr<RunSession> session = RunSession::Open(options, "run", exitCode);
    if (!session) {
        return exitCode;
    }
    FrameLoop(session->GetEngine(), FramePacing{options.frames, options.seconds.value_or(60.0), options.fps})
        .RunToEnd();
    return session->Finish();
}

}  // namespace ck::app
