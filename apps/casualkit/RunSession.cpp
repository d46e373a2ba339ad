/*
 * Boots a game folder into a playable session, counts what happens in it, and closes it with a
 * summary and an exit code. Boot works in a strict order: clock, types, application id, engine,
 * folder checks, input, event handlers, trace, and the boot scene last, so a refusal mostly comes
 * before the game has loaded. The handlers write into one Stats object, which Finish reads. The
 * clock, the device id, the save folder and the file observers are reached through static calls,
 * so sessions in one process share them.
 */
#include "RunSession.h"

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
#include "casualkit/engine/input/InputScript.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/AdService.h"
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/WallClock.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace ck::app {

// What a run did, for the closing summary. A lost game the player continues is one game: its loss
// counts as continued, and only the game's last result as a win or a loss.
struct RunSession::Stats {
    int gamesStarted = 0;
    int wins = 0;
    int losses = 0;
    int continues = 0;
    int filesWritten = 0;
    // The wallet when the first game started: what the run earned is measured from there.
    int coinsAtFirstGame = 0;

    // With 3 games started, 1 win, 2 losses and 1 continue, this gives 1 final loss and Unfinished
    // gives 3 - 1 - 1 = 1. The clamp there keeps a result without a counted start from going
    // negative.
    int FinalLosses() const { return losses - continues; }
    int Unfinished() const { return std::max(0, gamesStarted - wins - FinalLosses()); }
};

namespace {

// A game without a currency manager counts as holding 0 coins, so the summary works for it too.
int WalletCoins() {
    CurrencyManager* currency = CurrencyManager::Instance();
    return currency != nullptr ? currency->GetCurrency(CurrencyType::Coins) : 0;
}

// Points the level manager at the level list's record `id` before the boot scene starts, so that a new
// player starts there. A saved player would replace it with the saved level, so a data folder that
// holds one is refused rather than played from somewhere else.
bool StartAtLevel(const std::string& command, const std::string& id) {
    LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr || !levels->levelList) {
        std::fprintf(stderr,
                     "casualkit %s: --level %s: the boot scene has no level manager with a level list\n",
                     command.c_str(), id.c_str());
        return false;
    }
    const std::vector<LevelData>& records = levels->levelList->data;
    // If two records share an id, the first one is taken.
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&id](const LevelData& record) { return record.ID() == id; });
    if (found == records.end()) {
        std::string known;
        for (const LevelData& record : records) {
            known += (known.empty() ? "" : ", ") + record.ID();
        }
        std::fprintf(stderr, "casualkit %s: --level %s is no level of the level list (its ids: %s)\n",
                     command.c_str(), id.c_str(), known.c_str());
        return false;
    }
    // The manager receives the record's position in the list, not its id: the third record sets
    // currLevel to 2.
    levels->currLevel = static_cast<int>(found - records.begin());
    return true;
}

}  // namespace

RunSession::RunSession(const RunOptions& options, std::string command)
    : m_options(options), m_command(std::move(command)), m_stats(std::make_unique<Stats>()) {}

RunSession::~RunSession() {
    // Handlers without an engine object: released even though the managers are shutting down.
    m_trace.reset();
    // The observer is held only as a number, so no member would remove it; left in place, it would
    // go on counting into a destroyed Stats. 0 means none was added.
    if (m_fileObserver != 0) {
        AtomicFile::RemoveObserver(m_fileObserver);
    }
    m_started.Release();
    m_ended.Release();
    m_continued.Release();
    if (m_clockSet) {
        WallClock::UseSystemClock();
    }
}

std::unique_ptr<RunSession> RunSession::Open(const RunOptions& options, const std::string& command,
                                             int& exitCode) {
    // The constructor is private, which rules out make_unique. When Boot refuses, the session is
    // destroyed right here, so its handlers are gone and the system clock is back before the
    // caller sees null.
    std::unique_ptr<RunSession> session(new RunSession(options, command));
    exitCode = session->Boot();
    if (exitCode != 0) {
        session.reset();
    }
    return session;
}

bool RunSession::SetClock() {
    // Marked before the value is parsed, so that the destructor gives the clock back on every path
    // out of here, the refused one included.
    m_clockSet = true;
    if (m_options.now == "system") {
        WallClock::UseSystemClock();
        return true;
    }
    std::string why;
    const std::optional<WallClock::Setting> start =
        WallClock::Parse(m_options.now.empty() ? kDefaultNow : m_options.now, why);
    if (!start) {
        std::fprintf(stderr, "casualkit %s: --now %s\n", m_command.c_str(), why.c_str());
        return false;
    }
    WallClock::Set(*start);
    return true;
}

int RunSession::Boot() {
    Log::SetConsoleLevel(m_options.verbose ? LogLevel::Info : LogLevel::Warning);
    m_gameDir = m_options.gameDir.empty() ? SampleGameDir() : m_options.gameDir;
    const auto refuse = [this](const Diagnostics& problems) {
        problems.LogAll();
        std::fprintf(stderr, "casualkit %s: %s cannot be run (see the errors above)\n", m_command.c_str(),
                     m_gameDir.string().c_str());
        return 2;
    };
    if (!std::filesystem::is_directory(m_gameDir)) {
        std::fprintf(stderr, "casualkit %s: %s is not a game folder\n", m_command.c_str(),
                     m_gameDir.string().c_str());
        return 2;
    }

    if (!SetClock()) {
        return 2;
    }
    // A run is the game's whole life: the simulated ad network starts afresh (no banner left shown by
    // an earlier run in this process). A real network's adapter, installed by the host, is kept.
    if (AdService::Simulator() != nullptr) {
        AdService::Install(nullptr);
    }
    RegisterProgramTypes(m_registry);
    // The application id names the per-user data folder, so it is read before the engine exists:
    // two games must never share one (a second game would take the first one's save as damaged).
    Diagnostics checks;
    const std::string appId = ReadApplicationId(m_gameDir, m_registry, checks);
    if (appId.empty()) {
        return refuse(checks);
    }
    m_engine = MakeEngine(EngineConfig{m_options.dataDir, appId, m_options.seed});
    // The folder takes both the engine and the registry. The members are declared registry,
    // engine, folder, and are destroyed the other way round, so the folder goes first; keep that
    // order.
    m_folder = std::make_unique<GameFolder>(*m_engine, m_registry, m_gameDir);
    Device::SetApplicationId(appId);
    SaveManager::SetGameFolder(m_gameDir);
    // This also installs the folder's constants, so it has to come before the boot scene loads.
    const bool runnable = CheckRunnable(*m_folder, m_registry, checks);
    checks.LogAll();
    if (!runnable) {
        // The problems were logged just above; an empty list keeps them from being printed twice.
        return refuse({});
    }

    // When both are given, --autoplay wins and --input is ignored.
    const std::filesystem::path script =
        m_options.autoplay ? m_gameDir / "autoplay.json" : m_options.inputFile;
    if (!script.empty()) {
        Diagnostics problems;
        std::optional<InputScript> input = InputScript::Load(m_registry, script, problems);
        problems.LogAll();
        if (!input) {
            return 2;  // the log says why
        }
        InputSystem::Current()->Play(std::move(*input));
    }

    // The handlers refer to the heap-held Stats itself, and they are connected before the boot
    // scene loads so that whatever it starts or writes while loading is counted.
    Stats& stats = *m_stats;
    m_started = LevelManager::OnGameStart.Connect([&stats] {
        // Only the first start sees 0, so later games do not move the baseline: 100 coins then and
        // 130 at the end give 30 earned, however many games lie between.
        if (stats.gamesStarted++ == 0) {
            stats.coinsAtFirstGame = WalletCoins();
        }
    });
    m_ended = GameManager::OnGameEnd.Connect([&stats](bool win) { ++(win ? stats.wins : stats.losses); });
    m_continued = LevelManager::OnContinue.Connect([&stats] { ++stats.continues; });
    m_fileObserver =
        AtomicFile::AddObserver([&stats](AtomicFile::FileOp op, const std::filesystem::path&, std::size_t) {
            stats.filesWritten += op == AtomicFile::FileOp::Write ? 1 : 0;
        });
    // A trace kept without a file (traceWithoutFile) does not satisfy this: probes and action
    // lines need a named one.
    if ((!m_options.probes.empty() || m_options.traceActions) && m_options.traceFile.empty()) {
        std::fprintf(stderr,
                     "casualkit %s: --probe and --trace-actions write into the trace: give --trace FILE\n",
                     m_command.c_str());
        return 2;
    }
    // Every probe is parsed before the trace is created, so a malformed one is refused without
    // touching the trace file.
    std::vector<ProbeSpec> probeSpecs;
    for (const std::string& text : m_options.probes) {
        std::string why;
        std::optional<ProbeSpec> probe = ProbeSpec::Parse(text, why);
        if (!probe) {
            std::fprintf(stderr, "casualkit %s: --probe %s\n", m_command.c_str(), why.c_str());
            return 2;
        }
        probeSpecs.push_back(std::move(*probe));
    }
    if (!m_options.traceFile.empty() || m_options.traceWithoutFile) {
        m_trace = std::make_unique<RunTrace>(*m_engine, m_options.traceFile);
        if (!m_trace->IsOpen()) {
            return 2;  // the log names the file
        }
        if (m_options.traceActions) {
            m_trace->TraceActions(m_registry);
        }
        if (!probeSpecs.empty()) {
            // The engine takes ownership of the probes; m_probes only borrows them so that Finish
            // can reach them.
            m_probes = &m_engine->AddSystem(
                std::make_unique<RunProbes>(m_registry, *m_trace, std::move(probeSpecs)));
        }
    }
    // Asked before the boot scene loads, so the answer concerns what an earlier run left and not
    // what this boot might write.
    if (!m_options.level.empty() && SaveManager::HasFile(SaveManager::kPlayerDataKey)) {
        std::fprintf(stderr,
                     "casualkit %s: --level starts a new player, but the data folder holds a saved one; "
                     "give an empty --data-dir\n",
                     m_command.c_str());
        return 2;
    }
    m_engine->Scenes().Load(kBootScene);
    // The level manager is found only once its scene is loaded, so this check cannot move up among
    // the others. The game is already loaded by now, hence the Quit on refusal.
    if (!m_options.level.empty() && !StartAtLevel(m_command, m_options.level)) {
        m_engine->Quit();
        return 2;
    }
    return 0;
}

int RunSession::Finish() {
    // A repeated call prints nothing and returns 0.
    if (m_finished) {
        return 0;
    }
    m_finished = true;
    const Stats& stats = *m_stats;
    const ScoreManager* score = ScoreManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    // Scores, coins and level are read before Quit, while the managers can still be asked.
    const int coins = WalletCoins();
    // The baseline is set only by a first game, so without one nothing counts as earned, even if
    // the wallet holds a saved 500.
    const int coinsEarned = stats.gamesStarted > 0 ? coins - stats.coinsAtFirstGame : 0;
    const float finalScore = score != nullptr ? score->Score() : 0.f;
    // Printed levels count from 1; 0 means there is no level manager.
    const int level = levels != nullptr ? levels->CurrLevelIdInt() + 1 : 0;
    std::printf("casualkit: %.1f s of game time in %lld frames\n", m_engine->GetClock().time,
                static_cast<long long>(m_engine->GetClock().frameCount));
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
    // The probes finish while the trace is still open, ahead of its closing entry.
    if (m_probes != nullptr) {
        m_probes->Finish(*m_engine);
    }
    if (m_trace) {
        m_trace->End({{"games", std::int64_t{stats.gamesStarted}},
                      {"wins", std::int64_t{stats.wins}},
                      {"losses", std::int64_t{stats.FinalLosses()}},
                      {"continues", std::int64_t{stats.continues}},
                      {"coins", std::int64_t{coins}},
                      {"coinsEarned", std::int64_t{coinsEarned}},
                      {"score", double{finalScore}},
                      {"level", std::int64_t{level}},
                      {"filesWritten", std::int64_t{stats.filesWritten}}});
    }
    // Files written while quitting come after the count was printed and are not part of it.
    m_engine->Quit();
    // Asked after Quit, so that failures up to that point are noticed, and before the reset, which
    // destroys the trace. A run without a trace counts as written.
    const bool traced = !m_trace || m_trace->Complete();
    m_trace.reset();
    if (!traced) {
        std::fprintf(stderr, "casualkit %s: the trace %s could not be written whole\n", m_command.c_str(),
                     m_options.traceFile.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace ck::app
