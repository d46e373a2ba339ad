#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace ck::viewer {

/// The run's trace lines as they happen (scenes, events, log lines, files), the newest last, for
/// the inspector. Keeps the last kCapacity lines.
class EventLog {
public:
    void Add(std::string line);
    const std::deque<std::string>& Lines() const { return m_lines; }
    /// Lines added so far, dropped ones included.
    std::size_t Total() const { return m_total; }
    void Clear() { m_lines.clear(); }

    /// Whether `line` holds `filter` (ignoring case); an empty filter matches every line.
    static bool Matches(std::string_view line, std::string_view filter);

    static constexpr std::size_t kCapacity = 5000;

private:
    std::deque<std::string> m_lines;
    std::size_t m_total = 0;
};

}  // namespace ck::viewer
