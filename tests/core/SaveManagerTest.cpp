/*
 * Tests the life of the player record in a SaveManager component, from start-up to saving. A test
 * prepares the save folder, creates a manager and calls OnLoadDone itself, then compares three
 * views: the record in memory, the file on disk and the log. OnLoadDone loads the existing record
 * and counts a session, or creates a new player when there is no usable record. The fixture
 * installs a type registry in the engine first, since records cannot be saved without their
 * registered type. The encryption constants are shared static state and are cleared after each
 * test.
 */
#include "casualkit/core/Fwd.h"
#include "casualkit/core/SaveCrypto.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"
#include "support/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ck {
namespace {

namespace fs = std::filesystem;

// Counts the writes of each file name while it lives.
class WriteCounter {
public:
    // The callback captures this, so the object must stay where it is, which is why copying is
    // deleted, and the destructor has to remove the observer. Operations other than writes are not
    // counted.
    WriteCounter()
        : m_id(AtomicFile::AddObserver([this](AtomicFile::FileOp op, const fs::path& path, std::size_t) {
              if (op == AtomicFile::FileOp::Write) {
                  ++m_counts[path.filename().string()];
              }
          })) {}
    ~WriteCounter() { AtomicFile::RemoveObserver(m_id); }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;
    // Looks before it reads, as a const map has no operator[]; a name that was never written
    // counts as 0.
    int Writes(const std::string& name) const { return m_counts.contains(name) ? m_counts.at(name) : 0; }

private:
    // Declared before m_id because members are initialised in this order: the map must exist by
    // the time the observer is registered.
    std::map<std::string, int> m_counts;
    int m_id;
};

class SaveManagerTest : public test::EngineTest {
protected:
    SaveManagerTest() {
        RegisterCoreTypes(registry);
        registry.Install(*engine);
        SaveCrypto::Configure(test::TestSaveKeys());
    }
    ~SaveManagerTest() override { SaveCrypto::Reset(); }

    // The engine's object holds the component, so the reference is good only until that object is
    // destroyed. disableSave is set here, ahead of the OnLoadDone call in the test.
    SaveManager& MakeManager(bool disableSave = false) {
        SceneObject& object = engine->CreateObject("Managers");
        SaveManager& manager = object.AddComponent<SaveManager>();
        manager.disableSave = disableSave;
        return manager;
    }
    fs::path PlayerFile() const { return folder.Path() / "playerData.sav"; }
    // Reads and decrypts the file without SaveManager, which gives the exact JSON on disk.
    std::string PlayerText() const {
        const std::string bytes = test::ReadAll(PlayerFile());
        return SaveCrypto::Decrypt(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    // The directory is listed in no particular order, so a caller that needs one must sort the
    // names.
    std::vector<std::string> DamagedFiles() const {
        std::vector<std::string> out;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("playerData.sav.damaged-")) {
                out.push_back(name);
            }
        }
        return out;
    }
    // Puts any text in place of the record, including JSON that SaveData would not produce.
    void WriteEncrypted(const std::string& text) {
        const auto bytes = SaveCrypto::Encrypt(text);
        test::WriteAll(PlayerFile(), std::string(bytes.begin(), bytes.end()));
    }

    TypeRegistry registry;
};

TEST_F(SaveManagerTest, ANewPlayerIsCreatedSavedAndLoaded) {
    SaveManager& manager = MakeManager();
    EXPECT_EQ(manager.PlayerSave(), nullptr);
    WriteCounter writes;
    LogCapture log;
    manager.OnLoadDone();

    ASSERT_NE(manager.PlayerSave(), nullptr);
    // A new player starts with sessionCount 0; the first start is not counted as a session.
    EXPECT_EQ(*manager.PlayerSave(), PlayerSave{});
    EXPECT_EQ(
        PlayerText(),
        R"({"coins":0,"savedLevel":0,"score":0,"furthestDistance":0,"totalDistance":0,"sessionCount":0})");
    EXPECT_EQ(writes.Writes("playerData.sav"), 3);  // CreateNewPlayer, LoadPlayer, OnLoadDone
    EXPECT_TRUE(log.Has(LogLevel::Info, "Player Loaded!"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Delete playerData"));
    // The static function gives the text of the current record, which at this point equals what
    // was written.
    EXPECT_EQ(SaveManager::MakePlayerSaveData(), PlayerText());
}

TEST_F(SaveManagerTest, AReturningPlayerCountsOneMoreSession) {
    WriteEncrypted(
        R"({"coins":120,"savedLevel":3,"score":40,"furthestDistance":12.5,"totalDistance":80,"sessionCount":4})");
    SaveManager& manager = MakeManager();
    WriteCounter writes;
    manager.OnLoadDone();

    ASSERT_NE(manager.PlayerSave(), nullptr);
    EXPECT_EQ(manager.PlayerSave()->coins, 120);
    EXPECT_EQ(manager.PlayerSave()->savedLevel, 3);
    EXPECT_EQ(manager.PlayerSave()->furthestDistance, 12.5f);
    // The 4 sessions in the file plus this one. The next line checks that the new count was also
    // written to disk.
    EXPECT_EQ(manager.PlayerSave()->sessionCount, 5);
    EXPECT_EQ(SaveManager::LoadFile<PlayerSave>("playerData")->sessionCount, 5);
    EXPECT_EQ(writes.Writes("playerData.sav"), 2);  // LoadPlayer, OnLoadDone
}

TEST_F(SaveManagerTest, TheSessionCountStopsAtItsLimit) {
    // The largest 32-bit signed value. One more would overflow, so the count has to stay there;
    // coins shows that the record was loaded and not replaced by a new one.
    WriteEncrypted(R"({"coins":1,"sessionCount":2147483647})");
    SaveManager& manager = MakeManager();
    manager.OnLoadDone();
    ASSERT_NE(manager.PlayerSave(), nullptr);
    EXPECT_EQ(manager.PlayerSave()->sessionCount, 2147483647);
    EXPECT_EQ(manager.PlayerSave()->coins, 1);
}

TEST_F(SaveManagerTest, ReadingKeepsDefaultsForAbsentKeysAndIgnoresUnknownOnes) {
    WriteEncrypted(R"({"coins":7,"fromANewerBuild":[1,2],"sessionCount":1})");
    const std::optional<PlayerSave> read = SaveManager::LoadFile<PlayerSave>("playerData");
    ASSERT_TRUE(read.has_value());
    // Starts from the defaults, so the fields absent from the JSON are compared too.
    PlayerSave expected;
    expected.coins = 7;
    expected.sessionCount = 1;
    EXPECT_EQ(*read, expected);
}

TEST_F(SaveManagerTest, DisableSaveStartsOverEveryTime) {
    WriteEncrypted(R"({"coins":50,"savedLevel":2,"sessionCount":4})");
    SaveManager& manager = MakeManager(true);
    LogCapture log;
    manager.OnLoadDone();
    ASSERT_NE(manager.PlayerSave(), nullptr);
    EXPECT_EQ(manager.PlayerSave()->coins, 0);
    EXPECT_EQ(manager.PlayerSave()->sessionCount, 0);
    // A file is still written with disableSave on, but it holds the new player and not the old
    // record.
    EXPECT_EQ(SaveManager::LoadFile<PlayerSave>("playerData")->sessionCount, 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Delete playerData"));
    // The old record was readable and was dropped on purpose, so no copy is kept aside.
    EXPECT_TRUE(DamagedFiles().empty());
}

// A record that cannot be read is kept aside byte for byte, and the start goes on as a new player.
TEST_F(SaveManagerTest, AnUnreadableRecordIsKeptAsideAndTheStartGoesOnAsANewPlayer) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* cause;
    };
    // Returns a string and not a byte vector, to fit the table and WriteAll.
    auto encrypted = [](const std::string& text) {
        const auto bytes = SaveCrypto::Encrypt(text);
        return std::string(bytes.begin(), bytes.end());
    };
    std::string flipped = encrypted(R"({"coins":5})");
    flipped.back() ^= 0x21;
    // The first three cases fail before there is any text: 26 bytes of JSON encrypt to 32, and
    // cutting them to 20 leaves one block and 4 stray bytes. The last three decrypt correctly and
    // fail as records, because the text is not JSON, is an array, or holds a string where a number
    // belongs.
    const Case cases[] = {
        {"cut short", encrypted(R"({"coins":5,"savedLevel":2})").substr(0, 20),
         "Exception caught The input data is not a complete block."},
        {"bit flip", flipped, "Decrypt failed!"},
        {"empty file", "", "Exception caught Value cannot be null or empty. (Parameter 'cipherText')"},
        {"not JSON", encrypted("coins=5"), "Save playerData does not hold a PlayerSave record"},
        {"not an object", encrypted("[1,2,3]"), "Save playerData does not hold a PlayerSave record"},
        {"wrong kind", encrypted(R"({"coins":"lots"})"), "Save playerData does not hold a PlayerSave record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case kept aside, so that exactly one file can be expected
        // below. The loop runs over a list of names made beforehand, so removing files does not
        // disturb it.
        for (const std::string& old : DamagedFiles()) {
            fs::remove(folder.Path() / old);
        }
        test::WriteAll(PlayerFile(), c.bytes);
        SaveManager& manager = MakeManager();
        LogCapture log;
        manager.OnLoadDone();

        EXPECT_TRUE(log.Has(LogLevel::Error, c.cause));
        const std::vector<std::string> kept = DamagedFiles();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(test::ReadAll(folder.Path() / kept[0]), c.bytes);
        EXPECT_TRUE(log.Has(LogLevel::Warning, "Save playerData could not be read; kept as " + kept[0] +
                                                   ", starting as a new player"));
        ASSERT_NE(manager.PlayerSave(), nullptr);
        EXPECT_EQ(*manager.PlayerSave(), PlayerSave{});
        EXPECT_EQ(SaveManager::LoadFile<PlayerSave>("playerData")->sessionCount, 0);
        // Destroys this case's manager and runs a frame before the next case creates its own.
        engine->Destroy(manager.GetObject());
        engine->RunFrames(1);
    }
}

TEST_F(SaveManagerTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    LogCapture log;
    for (int round = 0; round < 2; ++round) {
        // Nine bytes are not a whole block, so the file is unreadable in both rounds; the number
        // makes the two contents differ.
        test::WriteAll(PlayerFile(), "garbage " + std::to_string(round));
        SaveManager& manager = MakeManager();
        manager.OnLoadDone();
        engine->Destroy(manager.GetObject());
        engine->RunFrames(1);
    }
    std::vector<std::string> kept = DamagedFiles();
    ASSERT_EQ(kept.size(), 2u);
    // Sorting by name does not say which round a file came from. The checks below therefore ask
    // only that both hold garbage and that they differ.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(test::ReadAll(folder.Path() / kept[0]).substr(0, 7), "garbage");
    EXPECT_NE(test::ReadAll(folder.Path() / kept[0]), test::ReadAll(folder.Path() / kept[1]));
}

// The process id of a program that has ended.
int EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    // Until it is waited for, an ended child keeps its process id. After waitpid the id no longer
    // belongs to a process.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(SaveManagerTest, StartUpRemovesOnlyTheTemporaryFilesWhoseWriterIsGone) {
    // Another instance of the game on the same folder (here: the test's parent process) may be about
    // to rename its temporary file: removing it would lose that save.
    const std::string ended = std::to_string(EndedProcessId());
    const std::string running = std::to_string(::getppid());
    const std::string own = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool old;
        bool removed;
    };
    // The highscore entries show that the clean-up covers other saves and not just the player's;
    // notes.txt does not have the name of a temporary file and must survive.
    const std::vector<Case> cases = {
        {"playerData.sav.tmp-" + ended + "-0", false, true},  // its writer died mid-write
        {"highscore.sav.tmp-" + ended + "-3", false, true},
        {"playerData.sav.tmp-" + own + "-9", false, true},       // an earlier run with this process id
        {"playerData.sav.tmp-" + running + "-0", false, false},  // a live writer's
        {"highscore.sav.tmp-" + running + "-1", true, true},     // a live id, but hours old
        {"notes.txt", false, false},
    };
    for (const Case& c : cases) {
        // Every file gets the same content, so only its name and age can decide what happens to
        // it.
        test::WriteAll(folder.Path() / c.name, "half a file");
        if (c.old) {
            // Two hours back is old enough that a running process id no longer protects the file,
            // as that id may by now belong to another program.
            fs::last_write_time(folder.Path() / c.name,
                                fs::file_time_type::clock::now() - std::chrono::hours(2));
        }
    }
    SaveManager& manager = MakeManager();
    manager.OnLoadDone();
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(folder.Path() / c.name), !c.removed) << c.name;
    }
}

TEST_F(SaveManagerTest, SetActiveDataReplacesTheRecordWithoutSaving) {
    SaveManager& manager = MakeManager();
    manager.OnLoadDone();
    const std::string before = PlayerText();
    PlayerSave other;
    other.coins = 99;
    manager.SetActiveData(other);
    EXPECT_EQ(manager.PlayerSave()->coins, 99);
    // Only the record in memory has changed; the file follows with the explicit save below.
    EXPECT_EQ(PlayerText(), before);
    SaveManager::SavePlayerData(true);
    EXPECT_EQ(SaveManager::LoadFile<PlayerSave>("playerData")->coins, 99);
}

TEST_F(SaveManagerTest, RecordsNeedARegistry) {
    TypeRegistry empty;
    // Takes the place of the registry the fixture installed, so PlayerSave is no longer a known
    // type.
    empty.Install(*engine);
    LogCapture log;
    EXPECT_FALSE(SaveManager::SaveData(PlayerSave{}, "playerData"));
    // The save is refused before anything is written, so not even an empty file appears.
    EXPECT_FALSE(fs::exists(PlayerFile()));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "SaveManager: PlayerSave is not a registered record type, so it is not saved"));
}

}  // namespace
}  // namespace ck
