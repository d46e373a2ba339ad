#include "SimCommand.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace ck::app {
namespace {

std::filesystem::path SelfPath() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

// An installed program keeps the driver in its prefix (bin/../share/casualkit/sim), found from the
// program's own folder as the sample game is; a program in the build tree runs the source tree's.
std::filesystem::path DriverPath(const std::filesystem::path& self) {
    std::error_code error;
    if (!self.empty()) {
        const std::filesystem::path installed =
            (self.parent_path() / CK_INSTALLED_SIM_DIR / "casualkit-sim").lexically_normal();
        if (std::filesystem::exists(installed, error)) {
            return installed;
        }
    }
    return std::filesystem::path(CK_SOURCE_SIM_DIR) / "casualkit-sim";
}

// The driver uses Debian's python3-distributed and python3-matplotlib, which belong to the system's
// interpreter; another python3 earlier on the PATH (a version manager's) would not have them.
const char* Interpreter() {
    constexpr const char* kSystemPython = "/usr/bin/python3";
    return ::access(kSystemPython, X_OK) == 0 ? kSystemPython : "python3";
}

}  // namespace

CLI::App* AddSimCommand(CLI::App& app) {
    CLI::App* sim = app.add_subcommand(
        "sim", "Play many seeded bot playthroughs of levels and report win rates (`casualkit sim --help`)");
    sim->prefix_command();
    sim->set_help_flag();
    return sim;
}

int RunSim(const std::vector<std::string>& args) {
    const std::filesystem::path self = SelfPath();
    if (self.empty()) {
        std::fprintf(stderr, "casualkit sim: cannot tell where this program is (/proc/self/exe)\n");
        return 2;
    }
    const std::string driver = DriverPath(self).string();
    const std::string program = self.string();
    const char* python = Interpreter();
    std::vector<const char*> argv{python, driver.c_str(), "--casualkit", program.c_str()};
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    argv.push_back(nullptr);
    std::fflush(stdout);
    ::execvp(python, const_cast<char* const*>(argv.data()));
    std::fprintf(stderr, "casualkit sim: cannot start %s %s: %s\n", python, driver.c_str(),
                 std::strerror(errno));
    return 2;
}

}  // namespace ck::app
