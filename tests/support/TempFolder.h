#pragma once

#include <filesystem>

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

}  // namespace ck::test
