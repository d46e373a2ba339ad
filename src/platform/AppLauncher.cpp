/*
 * Answers launch requests from an in-memory list of installed packages and records each success,
 * so a launch succeeds only after SetInstalled has marked that package.
 */
#include "casualkit/platform/AppLauncher.h"

#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {
namespace {

struct LauncherState {
    std::vector<std::string> installed;
    std::vector<std::string> launched;
};

LauncherState& State() {
    static LauncherState state;
    return state;
}

}  // namespace

bool AppLauncher::Launch(std::string_view packageName) {
    const std::vector<std::string>& installed = State().installed;
    if (packageName.empty() ||
        std::find(installed.begin(), installed.end(), packageName) == installed.end()) {
        return false;
    }
    Log::Info("Launching {0}", packageName);
    State().launched.emplace_back(packageName);
    return true;
}

const std::vector<std::string>& AppLauncher::Launched() {
    return State().launched;
}

void AppLauncher::SetInstalled(std::string_view packageName, bool installed) {
    std::vector<std::string>& list = State().installed;
    // Erasing first keeps a name in the list at most once, however often it is marked installed;
    // with false, the erase is the whole job.
    std::erase(list, packageName);
    if (installed) {
        list.emplace_back(packageName);
    }
}

void AppLauncher::Reset() {
    State() = LauncherState{};
}

}  // namespace ck
