/*
 * Runs SettingsStore against real files in a temporary folder. Integers set under string keys
 * reach settings.json through Flush or the store's destructor, and a later store over the same
 * folder reads them back. Several tests therefore close one store in an inner block before opening
 * the next. The rest cover files the store did not write, damaged files and a flush that fails.
 */
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ck {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so no settings file carries over from one test to
// another. File and Damaged must name the same paths the store uses, because the tests write, read
// and remove those files directly.
class SettingsStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return m_folder.Path() / "settings.json"; }
    fs::path Damaged() const { return m_folder.Path() / "settings.json.damaged"; }
    const fs::path& Folder() const { return m_folder.Path(); }

private:
    test::TempFolder m_folder;
};

TEST_F(SettingsStoreTest, ValuesSurviveANewStoreOverTheSameFolder) {
    {
        SettingsStore store(Folder());
        EXPECT_FALSE(store.HasKey("SFX"));
        EXPECT_EQ(store.GetInt("Vibrate", 1), 1);
        store.SetInt("SFX", 0);
        store.SetInt("Music", 1);
        store.SetInt("unlockState", -7);
        store.SetInt("big", 2147483647);
        // Written as a subtraction because 2147483648 does not fit an int, so the lowest int has
        // no direct literal.
        store.SetInt("small", -2147483647 - 1);
        store.SetInt("Music", 5);  // the last write wins
        EXPECT_TRUE(store.Flush());
        store.SetInt("Vibrate", 0);  // left for the destructor to write
    }
    SettingsStore store(Folder());
    EXPECT_EQ(store.GetInt("SFX", 1), 0);
    EXPECT_TRUE(store.HasKey("SFX"));
    EXPECT_EQ(store.GetInt("Music"), 5);
    EXPECT_EQ(store.GetInt("unlockState"), -7);
    EXPECT_EQ(store.GetInt("big"), 2147483647);
    EXPECT_EQ(store.GetInt("small"), -2147483647 - 1);
    EXPECT_EQ(store.GetInt("Vibrate", 1), 0);
}

TEST_F(SettingsStoreTest, KeysAreComparedExactly) {
    {
        SettingsStore store(Folder());
        store.SetInt("SFX", 1);
        store.SetInt("sfx", 2);
        store.SetInt("SFX ", 3);
        store.SetInt("Größe", 4);
        // The empty string is a key like the others and must survive the round trip.
        store.SetInt("", 5);
    }
    SettingsStore store(Folder());
    EXPECT_EQ(store.GetInt("SFX"), 1);
    EXPECT_EQ(store.GetInt("sfx"), 2);
    EXPECT_EQ(store.GetInt("SFX "), 3);
    EXPECT_EQ(store.GetInt("Größe"), 4);
    EXPECT_EQ(store.GetInt(""), 5);
    EXPECT_FALSE(store.HasKey("Sfx"));
    EXPECT_FALSE(store.HasKey(" SFX"));
    EXPECT_FALSE(store.HasKey("SF"));
    // No case folding applies, not even the one that turns ß into SS.
    EXPECT_FALSE(store.HasKey("GRÖSSE"));
}

TEST_F(SettingsStoreTest, DeletionsArePersisted) {
    {
        SettingsStore store(Folder());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        // "b" is removed before anything has been written, whereas "a" and "c" are deleted below
        // after reaching the disk. Deleting an absent key is harmless.
        store.DeleteKey("b");
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
    }
    {
        SettingsStore store(Folder());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("b", 9), 9);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
    }
    SettingsStore store(Folder());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(SettingsStoreTest, ReadsAFileWrittenByHand) {
    ASSERT_TRUE(AtomicFile::Write(File(), std::string_view(R"({ "SFX": 0, "Music": 1, "x": -3 })")));
    SettingsStore store(Folder());
    EXPECT_EQ(store.GetInt("SFX", 1), 0);
    EXPECT_EQ(store.GetInt("Music"), 1);
    EXPECT_EQ(store.GetInt("x"), -3);
}

TEST_F(SettingsStoreTest, NothingIsWrittenWithoutChanges) {
    { SettingsStore store(Folder()); }
    EXPECT_FALSE(fs::exists(File()));

    ASSERT_TRUE(AtomicFile::Write(File(), std::string_view(R"({"SFX":1})")));
    {
        SettingsStore store(Folder());
        store.SetInt("SFX", 1);  // the value it already has
    }
    // Comparing the exact bytes would also expose a rewrite that kept the value but changed the
    // layout.
    EXPECT_EQ(AtomicFile::Read(File()), R"({"SFX":1})");
}

// A damaged file is kept aside byte for byte, the store starts empty, and the next flush writes a
// fresh file without touching the kept copy.
TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;  // the start of the reason given in the warning
    };
    // The two range cases lie one step outside int: 2147483647 and -2147483648 are the last values
    // that fit.
    const Case cases[] = {
        {"empty file", "", "[json.exception.parse_error.101]"},
        {"cut short", R"({"SFX": 1, "Mus)", "[json.exception.parse_error.101]"},
        {"not an object", "[1, 2]", "expected an object of integers, found array"},
        {"text value", R"({"SFX": 1, "Music": "on"})", "the value of \"Music\" is not an integer"},
        {"fraction", R"({"SFX": 1.5})", "the value of \"SFX\" is not an integer"},
        {"too big", R"({"SFX": 2147483648})", "the value of \"SFX\" is out of range"},
        {"too small", R"({"SFX": -2147483649})", "the value of \"SFX\" is out of range"},
    };
    for (const Case& c : cases) {
        // Clears the copy left by the previous case, so the one found below can only come from
        // this case's file.
        fs::remove(Damaged());
        ASSERT_TRUE(AtomicFile::Write(File(), std::string_view(c.text)));
        LogCapture log;
        {
            SettingsStore store(Folder());
            EXPECT_FALSE(store.HasKey("SFX")) << c.name;
            // The warning appears during construction. This must be an ASSERT, since the next line
            // reads the first entry.
            ASSERT_EQ(log.Count(LogLevel::Warning), 1u) << c.name;
            const std::string& text = log.Entries()[0].text;
            // Matches just the beginning of the reason, because the JSON library's parse errors
            // continue with details of their own.
            const std::string start = "Settings file " + File().string() + " is damaged (" + c.reason;
            EXPECT_EQ(text.rfind(start, 0), 0u) << c.name << ": " << text;
            EXPECT_NE(text.find("; kept it as " + Damaged().string() + " and starting empty"),
                      std::string::npos)
                << c.name << ": " << text;
            EXPECT_FALSE(fs::exists(File())) << c.name;
            EXPECT_EQ(AtomicFile::Read(Damaged()), c.text) << c.name;
            // Gives the destructor a change to write, which creates the fresh file checked after
            // the block.
            store.SetInt("SFX", 0);
        }
        EXPECT_EQ(SettingsStore(Folder()).GetInt("SFX", 1), 0) << c.name;
        EXPECT_EQ(AtomicFile::Read(Damaged()), c.text) << c.name;
    }
}

TEST_F(SettingsStoreTest, FailedFlushKeepsTheChangesPending) {
    const fs::path folder = Folder() / "data";
    fs::create_directory(folder);
    SettingsStore store(folder);
    store.SetInt("SFX", 0);
    // fs::remove deletes a directory only when it is empty, which holds here because nothing has
    // been flushed yet. With the folder gone, the flush has nowhere to write.
    fs::remove(folder);
    {
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    fs::create_directory(folder);
    // No SetInt comes between the two flushes, so the 0 read back below must have stayed pending
    // through the failure.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SettingsStore(folder).GetInt("SFX", 1), 0);
}

}  // namespace
}  // namespace ck
