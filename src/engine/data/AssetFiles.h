#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ck {

/// Helpers shared by the loaders of small asset and script files (mixers, animation descriptions,
/// sound descriptions, input scripts).
namespace assetfile {

/// The whole contents of `file`; nothing, with "Cannot read the KIND FILE" logged, when it cannot be
/// read.
std::optional<std::string> Read(const std::filesystem::path& file, std::string_view kind);
/// A file's name up to its first dot: "Main.mixer.json" is "Main".
std::string BaseName(const std::filesystem::path& file);

/// Collects the problems of one file so that all of them are reported, each logged as an error
/// "SOURCE: PLACE: WHAT" (PLACE is a JSON pointer such as "/events/3").
struct Problems {
    std::string_view source;
    bool failed = false;

    void Fail(const std::string& place, const std::string& what);
};

}  // namespace assetfile
}  // namespace ck
