#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace ck {

/// The folder where the game keeps what must outlive a run: the settings store, saves, caches.
/// It is chosen, first match wins, from
///   1. the path the program was given (command line `--data-dir`),
///   2. the environment variable CASUALKIT_DATA_DIR,
///   3. $XDG_DATA_HOME/casualkit/<appId> (XDG_DATA_HOME only when set to an absolute path),
///   4. $HOME/.local/share/casualkit/<appId> (the home folder of the user account when HOME is unset).
/// Paths of 1 and 2 are the data folder itself; no application folder is added to them.
class DataFolder {
public:
    /// The data folder for the application `appId`, without touching the disk. An `appId` that is not
    /// a plain folder name (empty, ".", "..", or with a "/") is logged as a warning and replaced by
    /// "default".
    static std::filesystem::path Resolve(std::optional<std::filesystem::path> explicitPath,
                                         std::string_view appId);

    /// Whether `appId` can name an application folder: not empty, ".", "..", and without "/".
    static bool IsFolderName(std::string_view appId);

    /// Resolves the folder as Resolve does and creates it (with its parents) when missing. Returns
    /// nullopt after logging an error when it cannot be made or is not a folder.
    static std::optional<std::filesystem::path> Open(std::optional<std::filesystem::path> explicitPath,
                                                     std::string_view appId);
};

}  // namespace ck
