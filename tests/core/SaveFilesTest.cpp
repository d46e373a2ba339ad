/*
 * Follows single values through SaveManager's static functions to disk and back. SaveData turns a
 * value into text, encrypts it by default and writes it to a file named after the key; LoadFile
 * reverses those steps and converts the text to the requested type. The tests look at the files
 * directly as well as through LoadFile, so that an error made the same way in both directions
 * still shows. For plain types a failed load gives the type's default and leaves the reason in the
 * log. The fixture supplies the encryption constants, and the engine fixture supplies the folder
 * the saves go to.
 */
#include "casualkit/core/SaveCrypto.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"
#include "support/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace ck {
namespace {

namespace fs = std::filesystem;

class SaveFiles : public test::EngineTest {
protected:
    SaveFiles() { SaveCrypto::Configure(test::TestSaveKeys()); }
    ~SaveFiles() override { SaveCrypto::Reset(); }

    // Builds the path without SaveManager::MakePath, so that the tests find the file on disk
    // independently of the code they check.
    fs::path SavePath(const std::string& key) const { return folder.Path() / (key + ".sav"); }
};

TEST_F(SaveFiles, PathIsTheDataFolderTheKeyAndSav) {
    // Without further arguments the extension is ".sav"; the second argument replaces it, dot
    // included.
    EXPECT_EQ(SaveManager::MakePath("achievement"), folder.Path().string() + "/achievement.sav");
    EXPECT_EQ(SaveManager::MakePath("GameRuns", ".bak"), folder.Path().string() + "/GameRuns.bak");

    test::TempFolder game;
    SaveManager::SetGameFolder(game.Path());
    // The third argument moves the path from the data folder to EditorData below the game folder.
    // The directory exists once the path has been asked for.
    EXPECT_EQ(SaveManager::MakePath("level", ".sav", true),
              (game.Path() / "EditorData").string() + "/level.sav");
    EXPECT_TRUE(fs::is_directory(game.Path() / "EditorData"));
    // The game folder is set for the whole SaveManager, not for one object. It is cleared here
    // because the temporary folder disappears at the end of the test.
    SaveManager::SetGameFolder({});
}

TEST_F(SaveFiles, AnIntegerIsOneBlockOfItsText) {
    // The number is stored as the text "2": one byte and 15 bytes of padding make 16.
    ASSERT_TRUE(SaveManager::SaveData(2, "rateState"));
    EXPECT_EQ(fs::file_size(SavePath("rateState")), 16u);
    EXPECT_TRUE(SaveManager::HasFile("rateState"));
    // Keys keep their case, so "RateState" is a different save.
    EXPECT_FALSE(SaveManager::HasFile("RateState"));
    EXPECT_EQ(SaveManager::LoadFile<int>("rateState"), 2);
    // Decrypting the raw file by hand shows the stored form, which LoadFile<int> would hide.
    const std::string bytes = test::ReadAll(SavePath("rateState"));
    EXPECT_EQ(SaveCrypto::Decrypt(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), "2");
}

TEST_F(SaveFiles, FortyCharactersMakeFortyEightBytes) {
    const std::string text = R"({"coins":10,"savedLevel":3,"score":1200})";
    // Guards the size below: 40 bytes of text and 8 of padding fill three blocks, 48 bytes.
    ASSERT_EQ(text.size(), 40u);
    ASSERT_TRUE(SaveManager::SaveData(text, "json", true));
    EXPECT_EQ(fs::file_size(SavePath("json")), 48u);
    EXPECT_EQ(SaveManager::LoadFile<std::string>("json", true), text);
}

TEST_F(SaveFiles, PlainValuesRoundTripAsTheirOwnText) {
    using namespace std::chrono;
    const SaveDateTime moment =
        sys_days{2024y / 5 / 1} + hours(12) + minutes(30) + seconds(5) + milliseconds(250);
    // 0.5 and 12.25 have exact binary forms, so the loaded values can be compared for equality.
    SaveManager::SaveData(0.5f, "f");
    SaveManager::SaveData(12.25, "d");
    SaveManager::SaveData(-7, "i");
    SaveManager::SaveData(true, "b");
    SaveManager::SaveData(std::string("hello world"), "s");
    SaveManager::SaveData(moment, "t");
    EXPECT_EQ(SaveManager::LoadFile<float>("f"), 0.5f);
    EXPECT_EQ(SaveManager::LoadFile<double>("d"), 12.25);
    EXPECT_EQ(SaveManager::LoadFile<int>("i"), -7);
    EXPECT_EQ(SaveManager::LoadFile<bool>("b"), true);
    EXPECT_EQ(SaveManager::LoadFile<std::string>("s"), "hello world");
    EXPECT_EQ(SaveManager::LoadFile<SaveDateTime>("t"), moment);

    struct Text {
        const char* key;
        const char* text;
    };
    // The same files read as strings, which shows the text each type is stored as. A bool is
    // written with a capital letter, and the 250 milliseconds become ".25" without the trailing
    // zero.
    const Text texts[] = {
        {"f", "0.5"}, {"d", "12.25"}, {"i", "-7"}, {"b", "True"}, {"t", "2024-05-01T12:30:05.25Z"}};
    for (const Text& t : texts) {
        EXPECT_EQ(SaveManager::LoadFile<std::string>(t.key), t.text) << t.key;
    }
}

TEST_F(SaveFiles, ReadingConvertsTextsWrittenByOthers) {
    using namespace std::chrono;
    // Saved as a string, the text reaches the file as it is, so it can differ from what SaveData
    // writes for the type. Here the word is in lower case.
    SaveManager::SaveData(std::string("false"), "b");
    EXPECT_EQ(SaveManager::LoadFile<bool>("b"), false);
    SaveManager::SaveData(std::string(" 42 "), "i");
    EXPECT_EQ(SaveManager::LoadFile<int>("i"), 42);
    // The offset is subtracted to get UTC: 14:30 at +02:00 is 12:30.
    SaveManager::SaveData(std::string("2024-05-01T14:30:00+02:00"), "t");
    EXPECT_EQ(SaveManager::LoadFile<SaveDateTime>("t"),
              SaveDateTime(sys_days{2024y / 5 / 1} + hours(12) + minutes(30)));
}

TEST_F(SaveFiles, AMissingFileWarnsAndGivesTheDefault) {
    LogCapture log;
    EXPECT_EQ(SaveManager::LoadFile<int>("GameRuns"), 0);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Unable to find save: GameRuns"));
    EXPECT_EQ(SaveManager::LoadFile<float>("highscore"), 0.f);
    EXPECT_EQ(SaveManager::LoadFile<std::string>("nothing"), "");
    // Three loads and three entries: each missing file gives its one warning and no error besides.
    EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(SaveFiles, ATextOfTheWrongTypeIsAnErrorAndTheDefault) {
    SaveManager::SaveData(std::string("abc"), "k");
    LogCapture log;
    // The file stays as it is after a failed conversion, so one save serves all four types. Each
    // error names the key, the type asked for and the text found.
    EXPECT_EQ(SaveManager::LoadFile<int>("k"), 0);
    EXPECT_EQ(SaveManager::LoadFile<float>("k"), 0.f);
    EXPECT_EQ(SaveManager::LoadFile<bool>("k"), false);
    EXPECT_EQ(SaveManager::LoadFile<SaveDateTime>("k"), SaveDateTime{});
    EXPECT_TRUE(log.Has(LogLevel::Error, "Save k does not hold a value of type int: \"abc\""));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Save k does not hold a value of type float: \"abc\""));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Save k does not hold a value of type bool: \"abc\""));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Save k does not hold a value of type date-time: \"abc\""));
}

TEST_F(SaveFiles, ADamagedFileIsTheDefaultWithTheDecryptionMessage) {
    SaveManager::SaveData(1234, "GameRuns");
    std::string bytes = test::ReadAll(SavePath("GameRuns"));
    // "1234" fits in one block, so changing the last byte scrambles everything the file holds,
    // padding included.
    bytes[bytes.size() - 1] ^= 0x40;
    test::WriteAll(SavePath("GameRuns"), bytes);
    LogCapture log;
    EXPECT_EQ(SaveManager::LoadFile<int>("GameRuns"), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Exception caught Padding is invalid and cannot be removed."));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // and the text "" is not an int
}

TEST_F(SaveFiles, WithoutEncryptionTheFileIsTheText) {
    SaveManager::SaveData(std::string("plain text"), "notes", false, false, false);
    EXPECT_EQ(test::ReadAll(SavePath("notes")), "plain text");
    // The load has to pass the same flags as the save, because the file contains nothing but the
    // text and so has no mark of how it was written.
    EXPECT_EQ(SaveManager::LoadFile<std::string>("notes", false, false, false), "plain text");
}

TEST_F(SaveFiles, AFailedEncryptionLeavesTheOldFile) {
    SaveManager::SaveData(std::string("old"), "s");
    const std::string before = test::ReadAll(SavePath("s"));
    LogCapture log;
    // An empty string cannot be encrypted. SaveData reports false and the file keeps its earlier
    // bytes, so a failed save does not cost the player the old one.
    EXPECT_FALSE(SaveManager::SaveData(std::string(""), "s"));
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "Exception caught Value cannot be null or empty. (Parameter 'plainText')"));
    EXPECT_EQ(test::ReadAll(SavePath("s")), before);
}

TEST_F(SaveFiles, DeleteLogsTheKeyAndSwallowsAMissingFile) {
    SaveManager::SaveData(3, "purchaseProg");
    {
        LogCapture log;
        SaveManager::DeleteFile("purchaseProg");
        EXPECT_FALSE(fs::exists(SavePath("purchaseProg")));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.Has(LogLevel::Info, "Delete purchaseProg"));
    }
    // The second delete finds no file, yet logs the same single line as the first: a caller need
    // not check that the save exists.
    LogCapture log;
    SaveManager::DeleteFile("purchaseProg");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Delete purchaseProg"));
}

TEST_F(SaveFiles, PlainTypesAreNotJson) {
    EXPECT_TRUE(SaveManager::IsNotJsonConvertible(1));
    EXPECT_TRUE(SaveManager::IsNotJsonConvertible(1.f));
    EXPECT_TRUE(SaveManager::IsNotJsonConvertible(1.0));
    EXPECT_TRUE(SaveManager::IsNotJsonConvertible(true));
    EXPECT_TRUE(SaveManager::IsNotJsonConvertible(std::string()));
    EXPECT_TRUE(SaveManager::IsNotJsonConvertible(SaveDateTime{}));
    // A PlayerSave is stored as a JSON record, unlike the types above, whose own text is the
    // file's content.
    EXPECT_FALSE(SaveManager::IsNotJsonConvertible(PlayerSave{}));
}

// The openssl command-line tool reads our files and writes files we read: the byte format is the
// standard one, not just consistent with itself.
TEST_F(SaveFiles, TheOpenSslToolReadsAndWritesTheFormat) {
    if (!test::HaveOpenSslTool()) {
        GTEST_SKIP() << "the openssl command-line tool is not installed";
    }
    const SaveKeys keys = test::TestSaveKeys();
    // The tool derives the key and IV itself, so a mistake in SaveCrypto's derivation would show
    // here as a failed decryption.
    const auto key = test::OpenSslDerive(keys.keyPassword, keys.keySalt, 32, folder.Path());
    const auto iv = test::OpenSslDerive(keys.ivPassword, keys.ivSalt, 16, folder.Path());
    ASSERT_EQ(key.size(), 32u);
    ASSERT_EQ(iv.size(), 16u);
    // Common start of both commands. With -K and -iv the tool uses the given key and IV directly
    // and derives nothing from a password.
    const std::string tool = "openssl enc -aes-256-cbc -K " + test::Hex(key) + " -iv " + test::Hex(iv);

    const std::string text = R"({"coins":10,"savedLevel":3,"score":120,"note":"Größe"})";
    ASSERT_TRUE(SaveManager::SaveData(text, "ours", true));
    int status = 0;
    const std::string decrypted =
        test::RunShell(tool + " -d -in '" + SavePath("ours").string() + "'", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(decrypted, text);

    // The other direction: the tool encrypts the two characters, without a line end, into the
    // place where LoadFile looks for the key "theirs".
    test::WriteAll(folder.Path() / "plain.txt", "37");
    test::RunShell(tool + " -in '" + (folder.Path() / "plain.txt").string() + "' -out '" +
                       SavePath("theirs").string() + "'",
                   status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(SaveManager::LoadFile<int>("theirs"), 37);
}

TEST_F(SaveFiles, ACrashBeforeTheRenameLeavesThePreviousSave) {
    // What a crash between writing the temporary file and renaming it leaves behind: the old save and
    // a complete temporary file beside it.
    ASSERT_TRUE(SaveManager::SaveData(1, "GameRuns"));
    // The encrypted bytes of the value 1, taken before 2 replaces them. As they are a valid save,
    // a load that picked up the temporary file by mistake would return 1 and not fail unnoticed.
    const std::string fresh = test::ReadAll(SavePath("GameRuns"));
    ASSERT_TRUE(SaveManager::SaveData(2, "GameRuns"));
    test::WriteAll(folder.Path() / "GameRuns.sav.tmp-99999-0", fresh);
    // A temporary file cut off in the middle of writing; 7 bytes are less than one block.
    test::WriteAll(folder.Path() / "GameRuns.sav.tmp-99999-1", fresh.substr(0, 7));
    EXPECT_EQ(SaveManager::LoadFile<int>("GameRuns"), 2);
    // The leftovers must not get in the way of the next save either.
    ASSERT_TRUE(SaveManager::SaveData(3, "GameRuns"));
    EXPECT_EQ(SaveManager::LoadFile<int>("GameRuns"), 3);
}

}  // namespace
}  // namespace ck
