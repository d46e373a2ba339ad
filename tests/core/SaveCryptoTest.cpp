/*
 * Checks the save encryption from its constants to its ciphertext. The first fixture installs
 * known test constants in SaveCrypto, whose calls are all static, and clears them afterwards, so a
 * test that installs others or resets them does not affect the next. On that base the tests
 * compare the derived key and IV with the openssl tool, pin ciphertext sizes, and match the exact
 * log message of each failure. The second fixture starts without constants and gets them the way
 * the game does, by loading settings text through a type registry and applying it.
 */
#include "casualkit/core/Fwd.h"
#include "casualkit/core/SaveCrypto.h"
#include "casualkit/core/SecureInt.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/platform/Log.h"
#include "support/SaveTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

class SaveCryptoTest : public ::testing::Test {
protected:
    SaveCryptoTest() { SaveCrypto::Configure(test::TestSaveKeys()); }
    ~SaveCryptoTest() override { SaveCrypto::Reset(); }

    // Copies the characters one to one, with no terminating zero.
    static std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
};

TEST_F(SaveCryptoTest, TransformShiftsEachCharacterByItsIndex) {
    // Position counts from zero: 'a' + 0, 'a' + 1 and 'a' + 2 give "abc".
    EXPECT_EQ(SaveCrypto::TransformString("aaa"), U"abc");
    EXPECT_EQ(SaveCrypto::TransformString(""), U"");
    // '~' is 126, so the third character becomes 128 and leaves ASCII. The result holds 32-bit
    // characters, so nothing wraps or turns negative here.
    const std::u32string shifted = SaveCrypto::TransformString("~~~");
    EXPECT_EQ(shifted, std::u32string({U'~', char32_t(127), char32_t(128)}));
}

// openssl derives the key and IV from the constants encoded by the test itself: a check of the key
// schedule that does not go through our code.
TEST_F(SaveCryptoTest, KeyAndIvMatchTheOpenSslTool) {
    if (!test::HaveOpenSslTool()) {
        GTEST_SKIP() << "the openssl command-line tool is not installed";
    }
    const SaveKeys keys = test::TestSaveKeys();
    // The comparison below only covers characters outside ASCII if the salt produces one. With 23
    // characters the last index is 22, so a final 'j' (106) would become 128, while a salt of low
    // characters would never pass 127.
    bool saltGoesAbove127 = false;
    for (char32_t c : SaveCrypto::TransformString(keys.keySalt)) {
        saltGoesAbove127 |= c > 127;
    }
    ASSERT_TRUE(saltGoesAbove127) << "the test constants should exercise the '?' encoding";

    test::TempFolder scratch;
    const auto key = test::OpenSslDerive(keys.keyPassword, keys.keySalt, 32, scratch.Path());
    const auto iv = test::OpenSslDerive(keys.ivPassword, keys.ivSalt, 16, scratch.Path());
    // A 32-byte key and a 16-byte IV are what AES-256 in CBC mode takes. Checking the sizes first
    // separates a failed tool run from a wrong key schedule.
    ASSERT_EQ(key.size(), 32u);
    ASSERT_EQ(iv.size(), 16u);
    EXPECT_EQ(test::Hex(SaveCrypto::GetKey()), test::Hex(key));
    EXPECT_EQ(test::Hex(SaveCrypto::GetIV()), test::Hex(iv));
}

TEST_F(SaveCryptoTest, RoundTripAndSizes) {
    struct Case {
        std::string text;
        // Expected ciphertext size. Padding adds 1 to 16 bytes, so a text of n bytes takes (n / 16
        // + 1) * 16: 15 bytes fit in one block, but 16 bytes need a second block that is all
        // padding.
        std::size_t size;
    };
    // The accented text is 24 bytes in UTF-8 and so takes 32. It also shows that bytes above 127
    // survive the round trip.
    const Case cases[] = {
        {"2", 16},
        {std::string(15, 'x'), 16},
        {std::string(16, 'x'), 32},
        {R"({"coins":10,"savedLevel":3,"score":1200})", 48},  // 40 characters
        {"Größe: ünïcödé ✓", 32},
    };
    for (const Case& c : cases) {
        const auto cipher = SaveCrypto::Encrypt(c.text);
        EXPECT_EQ(cipher.size(), c.size) << c.text;
        EXPECT_EQ(SaveCrypto::Decrypt(cipher), c.text);
    }
    // The same text always gives the same bytes: one key and IV for every file.
    EXPECT_EQ(SaveCrypto::Encrypt("same"), SaveCrypto::Encrypt("same"));
}

// Each block opens its own LogCapture, so a message from one failure cannot satisfy the check of
// another. Callers see a failure only as an empty result; the reason is in the log.
TEST_F(SaveCryptoTest, FailuresLogTheReasonAndGiveNothing) {
    {
        LogCapture log;
        EXPECT_TRUE(SaveCrypto::Encrypt("").empty());
        EXPECT_TRUE(log.Has(LogLevel::Error,
                            "Exception caught Value cannot be null or empty. (Parameter 'plainText')"));
    }
    {
        LogCapture log;
        EXPECT_EQ(SaveCrypto::Decrypt({}), "");
        EXPECT_TRUE(log.Has(LogLevel::Error,
                            "Exception caught Value cannot be null or empty. (Parameter 'cipherText')"));
    }
    // The text is exactly 16 bytes, so the ciphertext is 32 bytes and its second block decrypts to
    // nothing but padding.
    auto cipher = SaveCrypto::Encrypt("some record text");
    {
        auto damaged = cipher;
        // In CBC mode a change in the last ciphertext block scrambles that whole block when it is
        // decrypted, which destroys the padding.
        damaged.back() ^= 0x55;
        LogCapture log;
        EXPECT_EQ(SaveCrypto::Decrypt(damaged), "");
        EXPECT_TRUE(log.Has(LogLevel::Error, "Exception caught Padding is invalid and cannot be removed."));
    }
    {
        auto cut = cipher;
        // 31 bytes are not a multiple of 16, so this is reported as an incomplete block and not as
        // bad padding.
        cut.pop_back();
        LogCapture log;
        EXPECT_EQ(SaveCrypto::Decrypt(cut), "");
        EXPECT_TRUE(log.Has(LogLevel::Error, "Exception caught The input data is not a complete block."));
    }
    {
        // Other constants: the bytes do not decrypt.
        SaveKeys other = test::TestSaveKeys();
        // Replacing a character keeps the length at 22, so Configure accepts the set and only the
        // derived key differs.
        other.keyPassword[0] = 'X';
        ASSERT_TRUE(SaveCrypto::Configure(other));
        // Opened after Configure, so the count covers the decryption alone. The test asks for one
        // error without fixing its wording.
        LogCapture log;
        EXPECT_EQ(SaveCrypto::Decrypt(cipher), "");
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}

TEST_F(SaveCryptoTest, CoresNameTheMissingArgument) {
    const auto key = SaveCrypto::GetKey();
    const auto iv = SaveCrypto::GetIV();
    const auto text = Bytes("x");
    struct Case {
        std::vector<std::uint8_t> key, iv;
        const char* parameter;
    };
    const Case cases[] = {{{}, iv, "Key"}, {key, {}, "IV"}};
    for (const Case& c : cases) {
        const std::string expected =
            std::string("Value cannot be null or empty. (Parameter '") + c.parameter + "')";
        // These two functions take the key and IV as arguments and hand back either a value or an
        // error text, which is why no log is captured here.
        EXPECT_EQ(SaveCrypto::EncryptStringToBytes("x", c.key, c.iv).error, expected);
        // Sixteen bytes make one complete block, so the ciphertext itself passes the empty and
        // length checks and only the missing argument can be at fault.
        EXPECT_EQ(SaveCrypto::DecryptStringFromBytes(std::vector<std::uint8_t>(16, 1), c.key, c.iv).error,
                  expected);
    }
    EXPECT_TRUE(SaveCrypto::EncryptStringToBytes("x", key, iv).value.has_value());
}

TEST_F(SaveCryptoTest, ConstantsMustBePrintableAsciiOfTheRightLength) {
    struct Case {
        // Breaks one constant of an otherwise valid set. The lambdas capture nothing, so they
        // convert to plain function pointers.
        void (*spoil)(SaveKeys&);
        const char* message;
    };
    const Case cases[] = {
        {[](SaveKeys& k) { k.keyPassword.pop_back(); },
         "Save encryption constants: keyPassword must be 22 characters long, not 21"},
        {[](SaveKeys& k) { k.keySalt += "x"; },
         "Save encryption constants: keySalt must be 23 characters long, not 24"},
        {[](SaveKeys& k) { k.ivPassword.clear(); },
         "Save encryption constants: ivPassword must be 23 characters long, not 0"},
        {[](SaveKeys& k) { k.ivSalt[4] = '\t'; },
         "Save encryption constants: ivSalt must be 23 printable ASCII characters; byte 4 is not one"},
        {[](SaveKeys& k) { k.keyPassword[0] = static_cast<char>(0xC3); },
         "Save encryption constants: keyPassword must be 22 printable ASCII characters; byte 0 is not one"},
        // 23 accented letters are 46 bytes: the message must not call them 46 characters.
        {[](SaveKeys& k) {
             k.keySalt.clear();
             for (int i = 0; i < 23; ++i) {
                 k.keySalt += "\xC3\xA9";
             }
         },
         "Save encryption constants: keySalt must be 23 printable ASCII characters; byte 0 is not one"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the damage does not add up and each message has a
        // single cause.
        SaveKeys keys = test::TestSaveKeys();
        c.spoil(keys);
        LogCapture log;
        EXPECT_FALSE(SaveCrypto::Configure(keys));
        EXPECT_TRUE(log.Has(LogLevel::Error, c.message)) << c.message;
    }
    // The earlier constants stay in force.
    const auto cipher = SaveCrypto::Encrypt("kept");
    // Installing the known constants again and decrypting proves that "kept" was encrypted with
    // them, not with part of a rejected set.
    SaveCrypto::Reset();
    SaveCrypto::Configure(test::TestSaveKeys());
    EXPECT_EQ(SaveCrypto::Decrypt(cipher), "kept");
}

TEST_F(SaveCryptoTest, WithoutConstantsNothingIsEncrypted) {
    // Undoes what the fixture's constructor installed.
    SaveCrypto::Reset();
    LogCapture log;
    EXPECT_TRUE(SaveCrypto::Encrypt("text").empty());
    // Two errors are expected: one names the settings section to fill in, the other comes from the
    // encryption step, which finds the key empty.
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "Save encryption constants are not set (settings.json, section \"save\")"));
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "Exception caught Value cannot be null or empty. (Parameter 'Key')"));
}

// The constants and the mask come from the game folder's settings.json.
class CoreSettings : public ::testing::Test {
protected:
    // The registry has to know the core types before Apply uses it to load the settings.
    CoreSettings() { RegisterCoreTypes(registry); }
    ~CoreSettings() override { SaveCrypto::Reset(); }

    // Treats the text as the content of settings.json. Load problems go to the log, where a
    // LogCapture can see them, but the result is the verdict of ApplyCoreSettings alone.
    bool Apply(const std::string& text) {
        GameSettings settings;
        Diagnostics diagnostics;
        settings.Load(registry, text, "settings.json", diagnostics);
        diagnostics.LogAll();
        return ApplyCoreSettings(registry, settings);
    }

    TypeRegistry registry;
};

TEST_F(CoreSettings, TheSampleGameShipsUsableValues) {
    const std::string text = test::ReadAll(std::filesystem::path(CK_SOURCE_DIR) / "game" / "settings.json");
    ASSERT_FALSE(text.empty());
    LogCapture log;
    EXPECT_TRUE(Apply(text));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(SaveCrypto::IsConfigured());
    EXPECT_EQ(SaveCrypto::Decrypt(SaveCrypto::Encrypt("sample")), "sample");
}

TEST_F(CoreSettings, SectionsAreReadAndChecked) {
    const SaveKeys keys = test::TestSaveKeys();
    // The constants are pasted into the JSON unescaped, so the test keys must contain neither a
    // quote nor a backslash.
    const std::string save = R"("save": { "keyPassword": ")" + keys.keyPassword + R"(", "keySalt": ")" +
                             keys.keySalt + R"(", "ivPassword": ")" + keys.ivPassword + R"(", "ivSalt": ")" +
                             keys.ivSalt + R"(" })";
    {
        LogCapture log;
        EXPECT_TRUE(Apply("{ " + save + R"(, "secureInt": { "mask": 4660 } })"));
        EXPECT_EQ(SecureInt::Mask(), 4660);
        // Comparing with a key derived directly from the same constants shows that they came
        // through the JSON unchanged.
        EXPECT_EQ(test::Hex(SaveCrypto::GetKey()),
                  test::Hex(SaveCrypto::DeriveKey(keys.keyPassword, keys.keySalt)));
    }
    {
        // Clears the constants of the block above; otherwise IsConfigured could still be true from
        // there.
        SaveCrypto::Reset();
        LogCapture log;
        EXPECT_FALSE(Apply(R"({ "secureInt": { "mask": 4660 } })"));
        EXPECT_TRUE(
            log.Has(LogLevel::Error,
                    "settings.json has no \"save\" section: save files can be neither written nor read"));
        EXPECT_FALSE(SaveCrypto::IsConfigured());
    }
    {
        LogCapture log;
        // The other three constants are absent as well, but the message looked for is the one
        // about keyPassword, which has 5 characters here.
        EXPECT_FALSE(Apply(R"({ "save": { "keyPassword": "short" }, "secureInt": { "mask": 0 } })"));
        EXPECT_TRUE(log.Has(LogLevel::Error,
                            "Save encryption constants: keyPassword must be 22 characters long, not 5"));
        EXPECT_FALSE(SaveCrypto::IsConfigured());
        // The refused settings leave the mask from the earlier blocks in place, so this check
        // depends on their having run first.
        EXPECT_EQ(SecureInt::Mask(), 4660);
    }
}

}  // namespace
}  // namespace ck
