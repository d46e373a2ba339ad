/*
 * Keeps a bounded queue of trace lines and rewrites each one by plain text search, without parsing
 * it as JSON. A line that lacks the expected members or order goes in unchanged, so unusual lines
 * still show up.
 */
#include "EventLog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace ck::viewer {

void EventLog::Add(std::string line) {
    // Making room before the push keeps the queue from exceeding kCapacity. After 5001 adds
    // without a Clear, 5000 lines remain and the total is 5001.
    if (m_lines.size() == kCapacity) {
        m_lines.pop_front();
    }
    m_lines.push_back(Readable(line));
    ++m_total;
}

std::string EventLog::Readable(std::string_view line) {
    // RunTrace writes these three members first, in this order.
    constexpr std::string_view kFrame = "{\"frame\":";
    constexpr std::string_view kTime = ",\"t\":";
    constexpr std::string_view kKind = ",\"kind\":\"";
    if (!line.starts_with(kFrame) || !line.ends_with('}')) {
        return std::string(line);
    }
    const std::size_t time = line.find(kTime);
    const std::size_t kind = line.find(kKind);
    // The lengths cut out below are unsigned differences, so a kind found before the time would
    // wrap to a huge number.
    if (time == std::string_view::npos || kind == std::string_view::npos || kind < time) {
        return std::string(line);
    }
    const std::size_t kindEnd = line.find('"', kind + kKind.size());
    if (kindEnd == std::string_view::npos) {
        return std::string(line);
    }
    const std::string_view frame = line.substr(kFrame.size(), time - kFrame.size());
    const double seconds = std::strtod(
        std::string(line.substr(time + kTime.size(), kind - time - kTime.size())).c_str(), nullptr);
    const std::string_view kindName = line.substr(kind + kKind.size(), kindEnd - kind - kKind.size());
    // For a line ending in "kind":"event","name":"x"} this leaves ,"name":"x" and the comma is
    // dropped next. The closing brace checked at the top keeps the length from wrapping.
    std::string_view rest = line.substr(kindEnd + 1, line.size() - kindEnd - 2);  // without the last '}'
    if (rest.starts_with(',')) {
        rest.remove_prefix(1);
    }
    char timeText[32];
    std::snprintf(timeText, sizeof timeText, "%.2f s", seconds);
    return std::string(frame) + "  " + timeText + "  " + std::string(kindName) + "  " + std::string(rest);
}

bool EventLog::Matches(std::string_view line, std::string_view filter) {
    if (filter.empty()) {
        return true;
    }
    const auto lower = [](char a, char b) {
        // tolower is undefined for negative values, which bytes above 127 can be where char is
        // signed.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(line.begin(), line.end(), filter.begin(), filter.end(), lower) != line.end();
}

}  // namespace ck::viewer
