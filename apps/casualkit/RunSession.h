#pragma once

#include "RunCommand.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeRegistry.h"

#include <memory>
#include <optional>
#include <string>

namespace ck {
class Engine;
class GameFolder;
class RunProbes;
class RunTrace;
}  // namespace ck

namespace ck::app {

/// A booted game as `casualkit run` and `casualkit view` play it: the program's types, the engine
/// with the game folder's scenes, the input script playing, the trace and probes, and the counts the
/// closing summary prints. Open checks everything a run needs before the first frame; the caller
/// then runs frames (FrameLoop) and calls Finish once.
class RunSession {
public:
    /// Boots `options.gameDir` (the sample game when empty). Null, with the reasons on stderr and
    /// `exitCode` set, when the folder, the script, the options or the trace file are refused.
    /// `command` names the command in those messages ("run", "view").
    static std::unique_ptr<RunSession> Open(const RunOptions& options, const std::string& command,
                                            int& exitCode);
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    Engine& GetEngine() { return *m_engine; }
    const TypeRegistry& Registry() const { return m_registry; }
    /// The trace being written; null without --trace.
    RunTrace* Trace() { return m_trace.get(); }

    /// Prints the summary, ends the trace and tells the game it quits. Returns the exit code: 1
    /// when the trace could not be written whole, else 0.
    int Finish();

private:
    struct Stats;
    RunSession(const RunOptions& options, std::string command);
    int Boot();
    /// Puts the wall clock where the run starts (--now); false, printed, for a value it cannot read.
    bool SetClock();

    RunOptions m_options;
    std::string m_command;
    std::filesystem::path m_gameDir;
    TypeRegistry m_registry;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<GameFolder> m_folder;
    std::unique_ptr<Stats> m_stats;
    ScopedConnection m_started;
    ScopedConnection m_ended;
    ScopedConnection m_continued;
    int m_fileObserver = 0;
    /// Whether this session set the process's wall clock (given back to the system at the end).
    bool m_clockSet = false;
    std::unique_ptr<RunTrace> m_trace;
    RunProbes* m_probes = nullptr;
    bool m_finished = false;
};

}  // namespace ck::app
