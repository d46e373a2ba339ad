#include "RunCommand.h"

#include "GameChecks.h"
#include "ProgramTypes.h"
#include "casualkit/core/Fwd.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/data/LevelData.h"
#include "casualkit/economy/CurrencyManager.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/app/RunProbes.h"
#include "casualkit/engine/app/RunTrace.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/input/InputScript.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

namespace ck::app {
namespace {

// What a run did, for the closing summary. A lost game the player continues is one game: its loss
// counts as continued, and only the game's last result as a win or a loss.
struct RunStats {
    int gamesStarted = 0;
    int wins = 0;
    int losses = 0;
    int continues = 0;
    int filesWritten = 0;
    // The wallet when the first game started: what the run earned is measured from there.
    int coinsAtFirstGame = 0;

    int FinalLosses() const { return losses - continues; }
    int Unfinished() const { return std::max(0, gamesStarted - wins - FinalLosses()); }
};

int Refuse(const std::filesystem::path& gameDir, const Diagnostics& problems) {
    problems.LogAll();
    std::fprintf(stderr, "casualkit run: %s cannot be run (see the errors above)\n",
                 gameDir.string().c_str());
    return 2;
}

int WalletCoins() {
    CurrencyManager* currency = CurrencyManager::Instance();
    return currency != nullptr ? currency->GetCurrency(CurrencyType::Coins) : 0;
}

// Points the level manager at the level list's record `id` before the boot scene starts, so that a new
// player starts there. A saved player would replace it with the saved level, so a data folder that
// holds one is refused rather than played from somewhere else.
bool StartAtLevel(const std::string& id) {
    LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr || !levels->levelList) {
        std::fprintf(stderr,
                     "casualkit run: --level %s: the boot scene has no level manager with a level list\n",
                     id.c_str());
        return false;
    }
    const std::vector<LevelData>& records = levels->levelList->data;
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&id](const LevelData& record) { return record.ID() == id; });
    if (found == records.end()) {
        std::string known;
        for (const LevelData& record : records) {
            known += (known.empty() ? "" : ", ") + record.ID();
        }
        std::fprintf(stderr, "casualkit run: --level %s is no level of the level list (its ids: %s)\n",
                     id.c_str(), known.c_str());
        return false;
    }
    levels->currLevel = static_cast<int>(found - records.begin());
    return true;
}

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
    // The application id names the per-user data folder, so it is read before the engine exists:
    // two games must never share one (a second game would take the first one's save as damaged).
    Diagnostics checks;
    const std::string appId = ReadApplicationId(gameDir, registry, checks);
    if (appId.empty()) {
        return Refuse(gameDir, checks);
    }
    const auto engine = MakeEngine(EngineConfig{options.dataDir, appId, options.seed});
    GameFolder folder(*engine, registry, gameDir);
    Device::SetApplicationId(appId);
    SaveManager::SetGameFolder(gameDir);
    const bool runnable = CheckRunnable(folder, registry, checks);
    checks.LogAll();
    if (!runnable) {
        return Refuse(gameDir, {});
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
    ScopedConnection started = LevelManager::OnGameStart.Connect([&stats] {
        if (stats.gamesStarted++ == 0) {
            stats.coinsAtFirstGame = WalletCoins();
        }
    });
    ScopedConnection ended =
        GameManager::OnGameEnd.Connect([&stats](bool win) { ++(win ? stats.wins : stats.losses); });
    ScopedConnection continued = LevelManager::OnContinue.Connect([&stats] { ++stats.continues; });
    if ((!options.probes.empty() || options.traceActions) && options.traceFile.empty()) {
        std::fprintf(stderr,
                     "casualkit run: --probe and --trace-actions write into the trace: give --trace FILE\n");
        return 2;
    }
    std::vector<ProbeSpec> probeSpecs;
    for (const std::string& text : options.probes) {
        std::string why;
        std::optional<ProbeSpec> probe = ProbeSpec::Parse(text, why);
        if (!probe) {
            std::fprintf(stderr, "casualkit run: --probe %s\n", why.c_str());
            return 2;
        }
        probeSpecs.push_back(std::move(*probe));
    }
    std::optional<RunTrace> trace;
    RunProbes* probes = nullptr;
    if (!options.traceFile.empty()) {
        trace.emplace(*engine, options.traceFile);
        if (!trace->IsOpen()) {
            return 2;  // the log names the file
        }
        if (options.traceActions) {
            trace->TraceActions(registry);
        }
        if (!probeSpecs.empty()) {
            probes = &engine->AddSystem(std::make_unique<RunProbes>(registry, *trace, std::move(probeSpecs)));
        }
    }

    // Added after the last early return: the observer refers to this frame's counters, so it must
    // never outlive the call.
    const int files =
        AtomicFile::AddObserver([&stats](AtomicFile::FileOp op, const std::filesystem::path&, std::size_t) {
            stats.filesWritten += op == AtomicFile::FileOp::Write ? 1 : 0;
        });
    if (!options.level.empty() && SaveManager::HasFile(SaveManager::kPlayerDataKey)) {
        std::fprintf(stderr,
                     "casualkit run: --level starts a new player, but the data folder holds a saved one; "
                     "give an empty --data-dir\n");
        AtomicFile::RemoveObserver(files);
        return 2;
    }
    engine->Scenes().Load(kBootScene);
    if (!options.level.empty() && !StartAtLevel(options.level)) {
        engine->Quit();
        AtomicFile::RemoveObserver(files);
        return 2;
    }
    const float frameDelta = 1.f / (options.fps > 0 ? options.fps : 60.f);
    if (options.frames) {
        engine->RunFrames(*options.frames, frameDelta);
    } else {
        engine->RunSeconds(options.seconds.value_or(60.0), frameDelta);
    }

    const ScoreManager* score = ScoreManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    const int coins = WalletCoins();
    const int coinsEarned = stats.gamesStarted > 0 ? coins - stats.coinsAtFirstGame : 0;
    const float finalScore = score != nullptr ? score->Score() : 0.f;
    const int level = levels != nullptr ? levels->CurrLevelIdInt() + 1 : 0;
    std::printf("casualkit: %.1f s of game time in %lld frames\n", engine->GetClock().time,
                static_cast<long long>(engine->GetClock().frameCount));
    std::string games = "won " + std::to_string(stats.wins) + ", lost " + std::to_string(stats.FinalLosses());
    if (stats.continues > 0) {
        games += ", " + std::to_string(stats.continues) + (stats.continues == 1 ? " loss" : " losses") +
                 " continued";
    }
    if (stats.Unfinished() > 0) {
        games += ", " + std::to_string(stats.Unfinished()) + " unfinished";
    }
    std::printf("  games played: %d (%s), now on level %d\n", stats.gamesStarted, games.c_str(), level);
    std::printf("  coins: %d, score: %s, files written: %d\n", coins, FormatNumber(finalScore).c_str(),
                stats.filesWritten);
    if (probes != nullptr) {
        probes->Finish(*engine);
    }
    if (trace) {
        trace->End({{"games", std::int64_t{stats.gamesStarted}},
                    {"wins", std::int64_t{stats.wins}},
                    {"losses", std::int64_t{stats.FinalLosses()}},
                    {"continues", std::int64_t{stats.continues}},
                    {"coins", std::int64_t{coins}},
                    {"coinsEarned", std::int64_t{coinsEarned}},
                    {"score", double{finalScore}},
                    {"level", std::int64_t{level}},
                    {"filesWritten", std::int64_t{stats.filesWritten}}});
    }
    engine->Quit();
    const bool traced = !trace || trace->Complete();
    trace.reset();
    AtomicFile::RemoveObserver(files);
    started.Release();
    ended.Release();
    continued.Release();
    if (!traced) {
        std::fprintf(stderr, "casualkit run: the trace %s could not be written whole\n",
                     options.traceFile.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace ck::app
