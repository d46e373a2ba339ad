#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ck {

/// The published version record a version service answers with: `{"version": "1.3"}`, the newest
/// version of the app as a decimal number in text form (docs/services.md).
struct VersionRecord {
    /// The version of a record's text; nothing, with the reason in `why`, for text that is not a
    /// JSON object with a "version" string holding a decimal number.
    static std::optional<std::string> Read(std::string_view text, std::string& why);
    /// The record of `version`.
    static std::string Write(const std::string& version);
    /// Whether `version` is a decimal number as the record holds it ("1", "1.3", "2.10"): digits,
    /// at most one point with digits on both sides.
    static bool IsVersion(std::string_view version);
};

}  // namespace ck
