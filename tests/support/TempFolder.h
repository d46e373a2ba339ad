#pragma once

#include <filesystem>
#include <string_view>

namespace ck::test {

/// A fresh, empty folder under the system's temporary folder, removed with everything in it when the
/// object goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// Writes `text` to `file`, making the folders on its way first (a game folder's files in a test).
void WriteFile(const std::filesystem::path& file, std::string_view text);

}  // namespace ck::test
