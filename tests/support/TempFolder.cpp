/*
 * Creates a uniquely named folder for a test and removes it afterwards, and writes test files byte
 * for byte.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace ck::test {

TempFolder::TempFolder() {
    // mkdtemp overwrites the X characters in place, so it needs this writable copy.
    std::string pattern = (std::filesystem::temp_directory_path() / "casualkit-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace ck::test
