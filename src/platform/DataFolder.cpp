#include "casualkit/platform/DataFolder.h"

#include "casualkit/platform/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace ck {
namespace {

constexpr std::string_view kAppFolderDefault = "default";

// An environment variable's value; an empty one counts as unset, as shells make it easy to leave
// `VAR=` behind.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::filesystem::path HomeFolder() {
    if (auto home = Environment("HOME")) {
        return *home;
    }
    // Services and some containers run without HOME; the account database still knows it.
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir != '\0') {
        return entry->pw_dir;
    }
    Log::Warning("Neither HOME nor the user account names a home folder; keeping data under {0}",
                 std::filesystem::current_path().string());
    return std::filesystem::current_path();
}

std::string_view AppFolder(std::string_view appId) {
    if (!DataFolder::IsFolderName(appId)) {
        Log::Warning("Application identifier \"{0}\" is not a folder name; using \"{1}\"", appId,
                     kAppFolderDefault);
        return kAppFolderDefault;
    }
    return appId;
}

}  // namespace

bool DataFolder::IsFolderName(std::string_view appId) {
    return !appId.empty() && appId != "." && appId != ".." && appId.find('/') == std::string_view::npos &&
           appId.find('\0') == std::string_view::npos;
}

std::filesystem::path DataFolder::Resolve(std::optional<std::filesystem::path> explicitPath,
                                          std::string_view appId) {
    if (explicitPath && !explicitPath->empty()) {
        return *explicitPath;
    }
    if (auto fromEnvironment = Environment("CASUALKIT_DATA_DIR")) {
        return *fromEnvironment;
    }
    const std::string_view app = AppFolder(appId);
    // The XDG rules say a relative XDG_DATA_HOME is invalid and is to be ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "casualkit" / app;
    }
    return HomeFolder() / ".local" / "share" / "casualkit" / app;
}

std::optional<std::filesystem::path> DataFolder::Open(std::optional<std::filesystem::path> explicitPath,
                                                      std::string_view appId) {
    std::filesystem::path folder = Resolve(std::move(explicitPath), appId);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("Cannot create the data folder {0}: {1}", folder.string(), error.message());
        return std::nullopt;
    }
    // create_directories reports no error when the path already exists as something else.
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error("Cannot create the data folder {0}: {1}", folder.string(),
                   "it exists and is not a folder");
        return std::nullopt;
    }
    return folder;
}

}  // namespace ck
