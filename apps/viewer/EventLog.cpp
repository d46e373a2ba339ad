#include "EventLog.h"

#include <algorithm>
#include <cctype>

namespace ck::viewer {

void EventLog::Add(std::string line) {
    if (m_lines.size() == kCapacity) {
        m_lines.pop_front();
    }
    m_lines.push_back(std::move(line));
    ++m_total;
}

bool EventLog::Matches(std::string_view line, std::string_view filter) {
    if (filter.empty()) {
        return true;
    }
    const auto lower = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(line.begin(), line.end(), filter.begin(), filter.end(), lower) != line.end();
}

}  // namespace ck::viewer
