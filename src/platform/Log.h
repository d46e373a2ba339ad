#pragma once

#include "casualkit/platform/Text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

/// Severity of a log line. Messages at every level reach every sink; the console sink prints from
/// its own minimum level.
enum class LogLevel : std::int32_t { Info = 0, Warning = 1, Error = 2 };

/// One logged line.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

using LogSinkId = std::uint32_t;

/// The game's logger. Texts are positional formats ("Cannot find {0}"), filled through ck::Format.
/// Main thread only, like the rest of the game code.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string text);

    template <class... Args>
    static void Info(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Info, Format(pattern, args...));
    }
    template <class... Args>
    static void Warning(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Warning, Format(pattern, args...));
    }
    template <class... Args>
    static void Error(std::string_view pattern, const Args&... args) {
        Write(LogLevel::Error, Format(pattern, args...));
    }

    /// Adds a sink that receives every line; returns an id for RemoveSink.
    static LogSinkId AddSink(Sink sink);
    static void RemoveSink(LogSinkId id);

    /// Lines below `level` are not printed on the console (standard error). Default: Info.
    static void SetConsoleLevel(LogLevel level);
    /// Turns console printing off or on (tests capture instead). Default: on.
    static void SetConsoleEnabled(bool enabled);
};

/// Collects every line logged while it lives; tests use it to check exact message texts.
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_entries; }
    /// True when a line of that level and exactly that text was logged.
    bool Has(LogLevel level, std::string_view text) const;
    /// Number of lines of that level.
    std::size_t Count(LogLevel level) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
    LogSinkId m_sink = 0;
    bool m_silenced = false;
};

}  // namespace ck
