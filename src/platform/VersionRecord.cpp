/*
 * Reads and writes the small JSON record that carries a version, with IsVersion deciding which
 * texts Read accepts.
 */
#include "casualkit/platform/VersionRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace ck {

std::optional<std::string> VersionRecord::Read(std::string_view text, std::string& why) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check handles.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    const auto version = record.find("version");
    if (version == record.end() || !version->is_string()) {
        why = "no \"version\" string";
        return std::nullopt;
    }
    const std::string value = version->get<std::string>();
    if (!IsVersion(value)) {
        why = "\"version\" is \"" + value + "\", not a decimal number such as \"1.3\"";
        return std::nullopt;
    }
    return value;
}

std::string VersionRecord::Write(const std::string& version) {
    // The nested braces build an object with one pair, not an array.
    return nlohmann::json{{"version", version}}.dump();
}

bool VersionRecord::IsVersion(std::string_view version) {
    const std::size_t point = version.find('.');
    const std::string_view whole = version.substr(0, point);
    // Without a point the fraction is replaced by "1", which passes the check, so "1" is accepted
    // while "1." fails on its empty fraction.
    const std::string_view fraction = point == std::string_view::npos ? "1" : version.substr(point + 1);
    const auto digits = [](std::string_view part) {
        // A second point fails as a non-digit. Nine digits at most keep each part within a 32-bit
        // integer.
        return !part.empty() && part.size() <= 9 && std::all_of(part.begin(), part.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
    };
    return digits(whole) && digits(fraction);
}

}  // namespace ck
