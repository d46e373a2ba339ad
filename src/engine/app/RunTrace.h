#pragma once

#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/platform/Log.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ck {

class Engine;
class TypeRegistry;
struct ActionArg;
struct PersistentListener;

/// Writes what happens in a run as JSON lines (`casualkit run --trace FILE`): scenes opened and closed,
/// every named class-wide event with its arguments, log lines, files written and deleted, and a last
/// "end" line with a summary. Each line has the frame number, the game time and a kind. One trace at
/// a time. Text that is not UTF-8 (a log line with a stray byte) is written with each bad byte
/// replaced by U+FFFD; nothing the writer meets is thrown past it. A trace that could not be written
/// whole (a full disk, an unwritable path) says so through Complete(). A trace made with an empty
/// path writes no file and only hands its lines to the line observer (the viewer's event log).
class RunTrace {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;
    using Summary = std::vector<std::pair<std::string, Value>>;

    RunTrace(Engine& engine, const std::filesystem::path& file);
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    bool IsOpen() const { return m_open; }
    /// Hands every line written from now on (without its newline) to `observer`; null stops that.
    void SetLineObserver(std::function<void(const std::string&)> observer) {
        m_lineObserver = std::move(observer);
    }
    /// Writes the "end" line with the summary's fields and flushes; the trace writes nothing after it.
    void End(const Summary& summary);
    /// Writes a line a wired listener called from now on: the list, its target, the operation and the
    /// argument (`casualkit run --trace-actions`).
    void TraceActions(const TypeRegistry& registry);
    /// A "probe" line: the value (JSON text) of `field` of `path`; null when it cannot be read.
    void Probe(const std::string& path, const std::string& field, const std::string& valueJson);
    /// Every line so far reached the file (after End: the whole trace, flushed).
    bool Complete() const { return m_open && !m_failed && (!m_toFile || m_out.good()); }

private:
    // `fields` is a JSON object; its members follow the line's frame, time and kind.
    template <class Json>
    void WriteLine(const std::string& kind, const Json& fields);
    static void OnEvent(std::string_view name, const std::vector<std::string>& args);
    static void OnAction(std::string_view list, const PersistentListener& listener, const ActionArg* arg);

    Engine& m_engine;
    const TypeRegistry* m_actionRegistry = nullptr;  // set while actions are traced
    std::ofstream m_out;
    std::function<void(const std::string&)> m_lineObserver;
    LogSinkId m_logSink = 0;
    int m_fileObserver = 0;
    ScopedConnection m_loaded;
    ScopedConnection m_unloaded;
    bool m_toFile = false;
    bool m_open = false;
    bool m_ended = false;
    bool m_failed = false;
};

}  // namespace ck
