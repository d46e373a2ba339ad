#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace ck::viewer {

/// The run's trace lines as they happen (scenes, events, log lines, files), the newest last, for
/// the inspector, each made Readable. Keeps the last kCapacity lines.
class EventLog {
public:
    void Add(std::string line);
    const std::deque<std::string>& Lines() const { return m_lines; }
    /// Lines added so far, dropped ones included.
    std::size_t Total() const { return m_total; }
    void Clear() { m_lines.clear(); }

    /// A trace line as the panel shows it: `{"frame":60,"t":1.0,"kind":"event","name":...}` becomes
    /// `60  1.00 s  event  "name":...`. A line of another shape is kept as it is.
    static std::string Readable(std::string_view line);
    /// Whether `line` holds `filter` (ignoring case); an empty filter matches every line.
    static bool Matches(std::string_view line, std::string_view filter);

    static constexpr std::size_t kCapacity = 5000;

private:
    std::deque<std::string> m_lines;
    std::size_t m_total = 0;
};

}  // namespace ck::viewer
