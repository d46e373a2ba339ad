#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ck {
namespace {

namespace fs = std::filesystem;

// Names in `folder` other than `keep`: what a failed or finished write must not leave behind.
std::vector<std::string> Leftovers(const fs::path& folder, const std::string& keep) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != keep) {
            names.push_back(name);
        }
    }
    return names;
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.rfind(prefix, 0) == 0;
}

TEST(AtomicFile, WriteThenReadRoundTripsEveryByte) {
    test::TempFolder folder;
    const fs::path path = folder.Path() / "blob.bin";
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
        bytes += static_cast<char>(i * 7);  // includes NUL and high bytes
    }
    ASSERT_TRUE(AtomicFile::Write(path, bytes));
    EXPECT_EQ(AtomicFile::Read(path), bytes);

    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("short")));
    EXPECT_EQ(AtomicFile::Read(path), "short");
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view()));
    EXPECT_EQ(AtomicFile::Read(path), "");
    EXPECT_TRUE(Leftovers(folder.Path(), "blob.bin").empty());
}

TEST(AtomicFile, ReplacingKeepsThePermissions) {
    test::TempFolder folder;
    const fs::path path = folder.Path() / "private.txt";
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("one")));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(AtomicFile::Write(path, std::string_view("two")));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFile, ReadOfAMissingFileIsSilentNullopt) {
    test::TempFolder folder;
    LogCapture log;
    EXPECT_EQ(AtomicFile::Read(folder.Path() / "absent"), std::nullopt);
    EXPECT_TRUE(log.Entries().empty());
    // A folder opens but cannot be read: that is worth a warning.
    EXPECT_EQ(AtomicFile::Read(folder.Path()), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// The disk fills up half-way through the write. A child process gets a file size limit smaller than
// the new contents (and ignores the signal that would kill it), so write() fails with EFBIG for
// real; the parent then looks at what the failed write left on disk.
TEST(AtomicFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    test::TempFolder folder;
    const fs::path path = folder.Path() / "save.dat";
    const std::string old = "the old save, which must survive";
    ASSERT_TRUE(AtomicFile::Write(path, old));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(10);
        }
        LogCapture log;
        const std::string big(1 << 20, 'x');
        if (AtomicFile::Write(path, big)) {
            ::_exit(11);
        }
        if (log.Count(LogLevel::Error) != 1 ||
            !StartsWith(log.Entries()[0].text, "Cannot write " + path.string() + ": write failed: ")) {
            ::_exit(12);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child died with signal " << WTERMSIG(status);
    // 11: the write claimed success; 12: the error was not logged as expected.
    ASSERT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(AtomicFile::Read(path), old);
    EXPECT_TRUE(Leftovers(folder.Path(), "save.dat").empty());
}

TEST(AtomicFile, WriteWhereNoFileCanBeMadeFailsCleanly) {
    test::TempFolder folder;
    ASSERT_TRUE(AtomicFile::Write(folder.Path() / "plain", std::string_view("a file, not a folder")));
    fs::create_directories(folder.Path() / "folder" / "inner");

    struct Case {
        const char* name;
        fs::path target;
        const char* step;
    };
    const Case cases[] = {
        {"missing folder", folder.Path() / "absent" / "x.txt", "creating the temporary file"},
        {"parent is a file", folder.Path() / "plain" / "x.txt", "creating the temporary file"},
        // The temporary file is written in full, then the rename over a non-empty folder fails.
        {"target is a folder", folder.Path() / "folder", "rename"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(AtomicFile::Write(c.target, std::string_view("data"))) << c.name;
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
        const std::string expected = "Cannot write " + c.target.string() + ": " + c.step + " failed: ";
        EXPECT_TRUE(StartsWith(log.Entries()[0].text, expected)) << c.name << ": " << log.Entries()[0].text;
    }
    std::vector<std::string> left = Leftovers(folder.Path(), "plain");
    EXPECT_EQ(left, std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_directory(folder.Path() / "folder" / "inner"));
}

TEST(AtomicFile, ReadOnlyFolderFailsCleanly) {
    test::TempFolder folder;
    const fs::path locked = folder.Path() / "locked";
    fs::create_directory(locked);
    ASSERT_TRUE(AtomicFile::Write(locked / "keep.txt", std::string_view("old")));
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(locked.c_str(), W_OK) == 0) {
        fs::permissions(locked, fs::perms::owner_all);
        GTEST_SKIP() << "this user may write into read-only folders (root)";
    }
    LogCapture log;
    EXPECT_FALSE(AtomicFile::Write(locked / "keep.txt", std::string_view("new")));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(AtomicFile::Read(locked / "keep.txt"), "old");
    EXPECT_TRUE(Leftovers(locked, "keep.txt").empty());
}

}  // namespace
}  // namespace ck
