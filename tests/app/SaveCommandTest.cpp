/*
 * Tests the save encode and decode commands on real files: text to cipher file and back, the exit
 * code and message of a failure, and the place of an option on the command line. The fixture
 * writes a settings file with four key strings, which the commands find through the game folder in
 * their options. The keys are held in SaveCrypto, whose state is shared by the whole process, so
 * the fixture resets it after each test.
 */
#include "SaveCommand.h"
#include "casualkit/core/SaveCrypto.h"
#include "casualkit/platform/Crypto.h"
#include "casualkit/platform/Log.h"
#include "support/TempFolder.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ck::app {
namespace {

namespace fs = std::filesystem;

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A game folder with its own constants, and a work folder for the files the commands read and write.
class SaveCommandTest : public ::testing::Test {
protected:
    SaveCommandTest() {
        WriteAll(game.Path() / "settings.json", R"({ "save": {
            "keyPassword": "cmd-test-password-22ch", "keySalt": "cmd-test-salt-23-charss",
            "ivPassword": "cmd-test-iv-password-23", "ivSalt": "cmd-test-iv-salt-23-chr" } })");
        options.gameDir = game.Path();
    }
    ~SaveCommandTest() override { SaveCrypto::Reset(); }

    test::TempFolder game;
    test::TempFolder work;
    SaveOptions options;
};

TEST_F(SaveCommandTest, EncodeThenDecodeGivesTheTextBack) {
    const std::string record =
        R"({"coins":120,"savedLevel":3,"score":0,"furthestDistance":0,"totalDistance":0,"sessionCount":4})";
    WriteAll(work.Path() / "player.json", record + "\n");  // as an editor leaves it
    options.file = work.Path() / "player.json";
    options.out = work.Path() / "playerData.sav";
    ASSERT_EQ(EncodeSave(options), 0);
    // The record is 94 bytes, which padding to AES's 16-byte blocks brings to 96.
    EXPECT_EQ(fs::file_size(options.out), 96u);

    options.file = options.out;
    ::testing::internal::CaptureStdout();
    // The status is checked only after the capture ends: a failed check reports to stdout and
    // would vanish into the captured text.
    const int status = DecodeSave(options);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    // Just one newline: the one the editor left must not come back on top of the one decode
    // prints.
    EXPECT_EQ(printed, record + "\n");
}

TEST_F(SaveCommandTest, FailuresAreExitCodesWithTheReason) {
    // These 15 bytes are one short of an AES block, hence the message expected below.
    WriteAll(work.Path() / "bad.sav", "not a save file");
    options.file = work.Path() / "bad.sav";
    {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(DecodeSave(options), 1);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "casualkit save decode: " + options.file.string() +
                      " cannot be decoded: The input data is not a complete block.\n");
    }
    {
        LogCapture log;
        // bad.sav would give 1 again anyway, so it is the log that shows this call read the new
        // settings and did not go on with the earlier keys.
        WriteAll(game.Path() / "settings.json", R"({ "layers": ["Default"] })");
        EXPECT_EQ(DecodeSave(options), 1);
        EXPECT_TRUE(
            log.Has(LogLevel::Error,
                    "settings.json has no \"save\" section: save files can be neither written nor read"));
    }
}

TEST_F(SaveCommandTest, AnEncryptionOfTheEmptyTextDecodesToAnEmptyLine) {
    // The game never writes one (Encrypt refuses an empty text) but another tool may: it is a valid
    // save, not a failure without a message.
    ASSERT_TRUE(SaveCrypto::Configure(SaveKeys{"cmd-test-password-22ch", "cmd-test-salt-23-charss",
                                               "cmd-test-iv-password-23", "cmd-test-iv-salt-23-chr"}));
    // The four strings above must stay equal to those in the fixture's settings.json, or
    // DecodeSave would work with another key than this one.
    const std::vector<std::uint8_t> cipher =
        Crypto::AesCbcEncrypt(SaveCrypto::GetKey(), SaveCrypto::GetIV(), {});
    WriteAll(work.Path() / "empty.sav", std::string(cipher.begin(), cipher.end()));
    options.file = work.Path() / "empty.sav";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(DecodeSave(options), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n");
}

TEST_F(SaveCommandTest, TheGameFolderMayBeGivenAfterTheSubCommand) {
    for (const char* sub : {"decode", "encode"}) {
        CLI::App app;
        SaveOptions parsed;
        AddSaveCommand(app, parsed);
        const std::string file = (work.Path() / "x").string();
        WriteAll(file, "{}");
        // The false tells CLI11 that the text does not begin with a program name, so "save" is
        // read as the first argument.
        app.parse(std::string("save ") + sub + " " + file + " --game " + game.Path().string(), false);
        EXPECT_EQ(parsed.gameDir, game.Path()) << sub;
        EXPECT_EQ(parsed.file, file) << sub;
    }
}

}  // namespace
}  // namespace ck::app
