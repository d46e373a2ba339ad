/*
 * Small file helpers for asset loaders: reading a whole file, shortening its name, and logging
 * problems while remembering that one occurred.
 */
#include "casualkit/engine/data/AssetFiles.h"

#include "casualkit/platform/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace ck::assetfile {

std::optional<std::string> Read(const std::filesystem::path& file, std::string_view kind) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read the {0} {1}", kind, file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string BaseName(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // Without a dot, find gives npos and min keeps the whole name; a leading dot leaves it empty.
    name.resize(std::min(name.size(), name.find('.')));
    return name;
}

void Problems::Fail(const std::string& place, const std::string& what) {
    Log::Error("{0}: {1}: {2}", source, place, what);
    failed = true;
}

}  // namespace ck::assetfile
