/*
 * Checks which folder is chosen for an application's data and that opening it creates it. The
 * choice depends on process-wide environment variables, so the fixture records them before each
 * test and restores them afterwards, while the tests set them freely in between. Resolve is tested
 * with made-up paths by comparing the path alone; Open is tested inside a temporary folder because
 * it touches the disk.
 */
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/DataFolder.h"
#include "casualkit/platform/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ck {
namespace {

namespace fs = std::filesystem;

// Saves the variables the data folder depends on and puts them back afterwards, so that a case
// cannot leak its environment into the next one.
class DataFolderTest : public ::testing::Test {
public:
    // A name and its entry in m_saved share an index, and both loops in the fixture rely on that.
    static constexpr const char* kNames[] = {"CASUALKIT_DATA_DIR", "XDG_DATA_HOME", "HOME"};

    DataFolderTest() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (const char* value = std::getenv(kNames[i])) {
                // Copied into a string, because the pointer from getenv may not stay valid once
                // the variable is changed.
                m_saved[i] = value;
            }
        }
    }
    ~DataFolderTest() override {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            Set(kNames[i], m_saved[i]);
        }
    }

protected:
    // No value removes the variable, while an empty string leaves it set but empty. The resolution
    // cases need both states.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // An entry without a value means the variable was not set before the test, so restoring
    // removes it.
    std::optional<std::string> m_saved[std::size(kNames)];
};

TEST_F(DataFolderTest, ResolutionOrder) {
    struct Case {
        const char* name;
        std::optional<fs::path> explicitPath;
        std::optional<std::string> dataDir, xdg, home;
        fs::path expected;
    };
    // The explicit path and CASUALKIT_DATA_DIR are used exactly as given. XDG_DATA_HOME and HOME
    // are only bases, below which "casualkit" and the application identifier are added.
    const Case cases[] = {
        {"explicit path wins", fs::path("/cli/data"), "/env/data", "/xdg", "/home/u", "/cli/data"},
        {"then the environment variable", std::nullopt, "/env/data", "/xdg", "/home/u", "/env/data"},
        {"empty explicit path counts as none", fs::path(), "/env/data", "/xdg", "/home/u", "/env/data"},
        {"then XDG_DATA_HOME", std::nullopt, std::nullopt, "/xdg", "/home/u", "/xdg/casualkit/com.ck.game"},
        {"empty variables count as unset", std::nullopt, "", "", "/home/u",
         "/home/u/.local/share/casualkit/com.ck.game"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, std::nullopt, "rel/xdg", "/home/u",
         "/home/u/.local/share/casualkit/com.ck.game"},
        {"then HOME", std::nullopt, std::nullopt, std::nullopt, "/home/u",
         "/home/u/.local/share/casualkit/com.ck.game"},
    };
    for (const Case& c : cases) {
        // All three are set or removed in each round, so no case sees a value from the one before.
        Set("CASUALKIT_DATA_DIR", c.dataDir);
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(DataFolder::Resolve(c.explicitPath, "com.ck.game"), c.expected) << c.name;
    }
}

TEST_F(DataFolderTest, WithoutHomeUsesTheAccountsHomeFolder) {
    Set("CASUALKIT_DATA_DIR", std::nullopt);
    Set("XDG_DATA_HOME", std::nullopt);
    Set("HOME", std::nullopt);
    const fs::path resolved = DataFolder::Resolve(std::nullopt, "game");
    // The account's home differs between machines, so only the shape of the path is checked:
    // absolute, and ending in casualkit/game.
    EXPECT_TRUE(resolved.is_absolute()) << resolved;
    EXPECT_EQ(resolved.filename(), "game");
    EXPECT_EQ(resolved.parent_path().filename(), "casualkit");
}

TEST_F(DataFolderTest, AppIdThatIsNoFolderNameFallsBack) {
    Set("CASUALKIT_DATA_DIR", std::nullopt);
    Set("XDG_DATA_HOME", "/xdg");
    // Used as a path part, these would add no folder of their own, climb out of "casualkit" or
    // make a nested folder.
    for (const char* appId : {"", ".", "..", "../escape", "a/b"}) {
        LogCapture log;
        EXPECT_EQ(DataFolder::Resolve(std::nullopt, appId), "/xdg/casualkit/default") << appId;
        EXPECT_TRUE(log.Has(LogLevel::Warning, Format("Application identifier \"{0}\" is not a folder name; "
                                                      "using \"default\"",
                                                      appId)))
            << appId;
    }
}

TEST_F(DataFolderTest, OpenCreatesTheFolderOnDemand) {
    test::TempFolder temp;
    Set("CASUALKIT_DATA_DIR", std::nullopt);
    Set("XDG_DATA_HOME", temp.Path().string());
    const fs::path expected = temp.Path() / "casualkit" / "game";
    // Neither "casualkit" nor "game" exists yet, so Open has to create both levels.
    EXPECT_EQ(DataFolder::Open(std::nullopt, "game"), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    // A second open finds it there.
    EXPECT_EQ(DataFolder::Open(std::nullopt, "game"), expected);
}

TEST_F(DataFolderTest, OpenFailsWhenAFileIsInTheWay) {
    test::TempFolder temp;
    ASSERT_TRUE(AtomicFile::Write(temp.Path() / "file", std::string_view("x")));
    // The first path is the file itself; the second would need the file to be its parent folder.
    // Both are given explicitly, so the environment plays no part.
    for (const fs::path& path : {temp.Path() / "file", temp.Path() / "file" / "below"}) {
        LogCapture log;
        EXPECT_EQ(DataFolder::Open(path, "game"), std::nullopt) << path;
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << path;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The reason after the colon is left open.
        EXPECT_EQ(log.Entries()[0].text.rfind("Cannot create the data folder " + path.string() + ": ", 0), 0u)
            << log.Entries()[0].text;
    }
}

}  // namespace
}  // namespace ck
