#pragma once

#include <filesystem>
#include <string>

namespace ck {
class Diagnostics;
class GameFolder;
class TypeRegistry;
}  // namespace ck

namespace ck::app {

/// The scene every game boots from.
inline constexpr const char* kBootScene = "_PersistentScene";

/// The game's application identifier ("app" section of settings.json, key "applicationId"), read
/// before any engine exists: it names the per-user data folder, so that two games never share one.
/// Empty, with an error in `problems`, when the folder has no settings.json, no identifier, or one
/// that cannot name a folder.
std::string ReadApplicationId(const std::filesystem::path& gameDir, const TypeRegistry& registry,
                              Diagnostics& problems);

/// Checks what else `run` needs of a game folder before it boots it (besides ReadApplicationId), the
/// same way for `validate`: the save constants and the SecureInt mask (installed as a run uses them;
/// a missing mask is a warning: a mask of the run stands in, and files hold plain values), the ads
/// section, and the boot scene. Each problem is an error in `problems`, with the message a run gives.
/// True when the folder can be run.
bool CheckRunnable(const GameFolder& folder, const TypeRegistry& registry, Diagnostics& problems);

}  // namespace ck::app
