/*
 * Sends each log entry to stderr, if the console settings let it through, and then to the
 * registered sinks. The console level, switch and mutes affect stderr alone, so sinks also get
 * entries the console drops. LogCapture builds on this with a sink that stores entries while the
 * capture lives.
 */
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace ck {
namespace {

struct SinkEntry {
    LogSinkId id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    LogSinkId nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    // A count rather than a flag, so that captures can nest: with two silencing captures alive it
    // is 2, and the console stays quiet until both are gone.
    int consoleMutes = 0;
    bool consoleEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    LogState& state = State();
    const LogEntry entry{level, std::move(text)};
    if (state.consoleEnabled && state.consoleMutes == 0 && level >= state.consoleLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
    }
    // A sink may add or remove sinks (a capture ending inside a callback); walk a copy.
    const auto sinks = state.sinks;
    // A sink added during this walk first hears the next entry.
    for (const SinkEntry& sink : sinks) {
        sink.sink(entry);
    }
}

LogSinkId Log::AddSink(Sink sink) {
    LogState& state = State();
    const LogSinkId id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(LogSinkId id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

LogCapture::LogCapture(bool silenceConsole) : m_silenced(silenceConsole) {
    // The sink keeps a pointer to this object, so the capture must stay at one address until its
    // destructor removes the sink.
    m_sink = Log::AddSink([this](const LogEntry& entry) { m_entries.push_back(entry); });
    if (m_silenced) {
        ++State().consoleMutes;
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(m_sink);
    if (m_silenced) {
        --State().consoleMutes;
    }
}

// The whole text must match; containing it is not enough.
bool LogCapture::Has(LogLevel level, std::string_view text) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& entry) { return entry.level == level && entry.text == text; });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(
        m_entries.begin(), m_entries.end(), [level](const LogEntry& entry) { return entry.level == level; }));
}

}  // namespace ck
