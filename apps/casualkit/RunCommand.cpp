#include "RunCommand.h"

#include "ProgramTypes.h"
#include "casualkit/core/AppSettings.h"
#include "casualkit/core/Fwd.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/input/InputScript.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/app/RunTrace.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/Log.h"


#include <cstdio>
#include <system_error>

namespace ck::app {
namespace {

constexpr const char* kBootScene = "_PersistentScene";

// What a run did, for the closing summary.
struct RunStats {
    int gamesStarted = 0;
    int wins = 0;
    int losses = 0;
    int filesWritten = 0;
};

}  // namespace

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
    Log::SetConsoleLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
    const std::filesystem::path gameDir = options.gameDir.empty() ? SampleGameDir() : options.gameDir;
    if (!std::filesystem::is_directory(gameDir)) {
        std::fprintf(stderr, "casualkit run: %s is not a game folder\n", gameDir.string().c_str());
        return 2;
    }

    TypeRegistry registry;
    RegisterProgramTypes(registry);
    const auto engine = MakeEngine(EngineConfig{options.dataDir, "casualkit", options.seed});
    GameFolder folder(*engine, registry, gameDir);
    AppSettings app;
    folder.Settings().ReadSection(registry, "app", app);
    Device::SetApplicationId(app.applicationId);
    SaveManager::SetGameFolder(gameDir);
    if (!ApplyCoreSettings(registry, folder.Settings())) {
        std::fprintf(stderr, "casualkit run: the settings of %s are incomplete (see the errors above)\n",
                     gameDir.string().c_str());
        return 2;
    }
    if (!folder.HasScene(kBootScene)) {
        std::fprintf(stderr, "casualkit run: %s has no scenes/%s.scene.json\n", gameDir.string().c_str(),
                     kBootScene);
        return 2;
    }

    const std::filesystem::path script = options.autoplay ? gameDir / "autoplay.json" : options.inputFile;
    if (!script.empty()) {
        Diagnostics problems;
        std::optional<InputScript> input = InputScript::Load(registry, script, problems);
        problems.LogAll();
        if (!input) {
            return 2;  // the log says why
        }
        InputSystem::Current()->Play(std::move(*input));
    }

    RunStats stats;
    // Handlers without an engine object: released below even though the managers are shutting down.
    ScopedConnection started = LevelManager::OnGameStart.Connect([&stats] { ++stats.gamesStarted; });
    ScopedConnection ended =
        GameManager::OnGameEnd.Connect([&stats](bool win) { ++(win ? stats.wins : stats.losses); });
    const int files =
        AtomicFile::AddObserver([&stats](AtomicFile::FileOp op, const std::filesystem::path&, std::size_t) {
            stats.filesWritten += op == AtomicFile::FileOp::Write ? 1 : 0;
        });
    std::optional<RunTrace> trace;
    if (!options.traceFile.empty()) {
        trace.emplace(*engine, options.traceFile);
    }

    engine->Scenes().Load(kBootScene);
    const float frameDelta = 1.f / (options.fps > 0 ? options.fps : 60.f);
    if (options.frames) {
        engine->RunFrames(*options.frames, frameDelta);
    } else {
        engine->RunSeconds(options.seconds.value_or(60.0), frameDelta);
    }

    CurrencyManager* currency = CurrencyManager::Instance();
    const ScoreManager* score = ScoreManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    const int coins =
        currency != nullptr ? currency->GetCurrency(CurrencyType::Coins) : 0;
    const float finalScore = score != nullptr ? score->Score() : 0.f;
    const int level = levels != nullptr ? levels->CurrLevelIdInt() + 1 : 0;
    std::printf("casualkit: %.1f s of game time in %lld frames\n", engine->GetClock().time,
                static_cast<long long>(engine->GetClock().frameCount));
    std::printf("  games played: %d (won %d, lost %d), now on level %d\n", stats.gamesStarted, stats.wins,
                stats.losses, level);
    std::printf("  coins: %d, score: %s, files written: %d\n", coins, FormatNumber(finalScore).c_str(),
                stats.filesWritten);
    if (trace) {
        trace->End({{"games", std::int64_t{stats.gamesStarted}},
                    {"wins", std::int64_t{stats.wins}},
                    {"losses", std::int64_t{stats.losses}},
                    {"coins", std::int64_t{coins}},
                    {"score", double{finalScore}},
                    {"level", std::int64_t{level}},
                    {"filesWritten", std::int64_t{stats.filesWritten}}});
    }
    engine->Quit();
    trace.reset();
    AtomicFile::RemoveObserver(files);
    started.Release();
    ended.Release();
    return 0;
}

}  // namespace ck::app
