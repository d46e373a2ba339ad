/*
 * Checks a game folder's settings and boot scene, and turns what it finds into entries of the
 * caller's Diagnostics. ReadApplicationId parses settings.json by itself and needs only a
 * registry, so it can run before an engine or a GameFolder exists. CheckRunnable takes the loaded
 * folder, applies its settings and translates the log lines this produces.
 */
#include "GameChecks.h"

#include "casualkit/core/AppSettings.h"
#include "casualkit/core/Fwd.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/DataFolder.h"
#include "casualkit/platform/Log.h"
#include "casualkit/services/Fwd.h"

#include <optional>

namespace ck::app {
namespace {

constexpr const char* kSettings = "settings.json";

}  // namespace

std::string ReadApplicationId(const std::filesystem::path& gameDir, const TypeRegistry& registry,
                              Diagnostics& problems) {
    const std::optional<std::string> text = AtomicFile::Read(gameDir / kSettings);
    if (!text) {
        problems.Error(kSettings, 0, 0, {},
                       "there is no settings.json: a game folder needs one (its \"app\" applicationId, "
                       "\"save\" constants and \"secureInt\" mask)");
        return {};
    }
    GameSettings settings;
    Diagnostics parse;  // reported again, and in full, when the folder itself is loaded
    AppSettings app;
    // Evaluated left to right: the section is read only once the text has loaded and the section
    // exists, and the id is looked at only after a successful read. All four failures share the
    // one message below.
    if (!settings.Load(registry, *text, kSettings, parse) || !settings.HasSection("app") ||
        !settings.ReadSection(registry, "app", app) || app.applicationId.empty()) {
        problems.Error(kSettings, 0, 0, {},
                       "settings.json has no \"app\" applicationId: it names the folder the player's saves "
                       "are kept in, one for each game");
        return {};
    }
    if (!DataFolder::IsFolderName(app.applicationId)) {
        problems.Error(kSettings, 0, 0, "app.applicationId",
                       "'" + app.applicationId + "' cannot name a data folder (no '/', not '.' or '..')");
        return {};
    }
    return app.applicationId;
}

bool CheckRunnable(const GameFolder& folder, const TypeRegistry& registry, Diagnostics& problems) {
    // The caller's list may already hold errors, so the result depends on the count not growing: 2
    // on entry and 2 on exit is a pass.
    const std::size_t before = problems.ErrorCount();
    {
        // The core reports unusable constants through the log; they become this folder's problems
        // with the very same messages.
        LogCapture log;
        // Both calls must run while the capture is in scope, since its entries are what the loop
        // turns into problems.
        ApplyCoreSettings(registry, folder.Settings());
        ApplyServicesSettings(registry, folder.Settings());
        for (const LogEntry& entry : log.Entries()) {
            // The prefix is "settings.json:", so an entry that merely mentions the file further on
            // is kept.
            if (entry.text.starts_with(std::string(kSettings) + ":")) {
                continue;  // a problem of the file's text, which loading the folder reports itself
            }
            if (entry.level == LogLevel::Error) {
                problems.Error(kSettings, 0, 0, {}, entry.text);
            } else if (entry.level == LogLevel::Warning) {
                problems.Warning(kSettings, 0, 0, {}, entry.text);
            }
        }
    }
    if (!folder.HasScene(kBootScene)) {
        problems.Error(
            std::string("scenes/") + kBootScene + ".scene.json", 0, 0, {},
            "there is no boot scene: every game starts in scenes/" + std::string(kBootScene) + ".scene.json");
    }
    return problems.ErrorCount() == before;
}

}  // namespace ck::app
