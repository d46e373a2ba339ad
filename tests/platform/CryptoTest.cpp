/*
 * Checks key derivation and AES-256-CBC against published vectors, against their own round trips
 * and against the openssl command-line tool. Small helpers turn text, hex and counted patterns
 * into byte vectors, so inputs are the same on every run and failures print as hex. Two kinds of
 * failure are kept apart: wrong parameters give an empty or null result and log an error, while
 * undecryptable data gives nullopt and logs nothing. The tests against the tool pass data through
 * files in a temporary folder and are skipped where the tool is not installed.
 */
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Crypto.h"
#include "casualkit/platform/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace ck {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies by length and not up to a terminator, so a NUL inside the view is kept.
Bytes FromText(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Reads two digits per byte. A single digit left at the end is ignored, so "abc" gives just 0xab,
// and std::stoi throws on a pair that does not start with a hex digit.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

std::string ToHex(const Bytes& bytes) {
    std::string out;
    // Two digits and the terminator that snprintf writes.
    char pair[3];
    for (std::uint8_t byte : bytes) {
        // The zero padding matters: 0x0c must become "0c", or the digits after it would shift and
        // the tool would read a different key.
        std::snprintf(pair, sizeof pair, "%02x", byte);
        out += pair;
    }
    return out;
}

// A repeatable pattern that wraps at 256: Sequence(6, 200) is 200, 213, 226, 239, 252, 9, the last
// being 265 - 256. Different starts keep key, IV and text from being equal.
Bytes Sequence(std::size_t size, std::uint8_t start = 0) {
    Bytes out(size);
    for (std::size_t i = 0; i < size; ++i) {
        out[i] = static_cast<std::uint8_t>(start + i * 13);
    }
    return out;
}

// RFC 6070's test vectors. The 16,777,216-iteration one is left out: it takes many seconds under the
// sanitizers and checks nothing the 4096 one does not.
TEST(Crypto, Pbkdf2HmacSha1MatchesRfc6070) {
    struct Case {
        std::string_view password, salt;
        int iterations;
        std::size_t length;
        const char* key;
    };
    using namespace std::string_view_literals;
    // The 25-byte case needs more than one 20-byte SHA-1 output, so it also covers joining and
    // cutting blocks. The sv suffix in the last case keeps the characters after the NUL, where a
    // plain literal would end at it.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            ToHex(Crypto::Pbkdf2HmacSha1(FromText(c.password), FromText(c.salt), c.iterations, c.length)),
            c.key)
            << c.password << " / " << c.iterations;
    }
}

TEST(Crypto, Pbkdf2RefusesNonsenseParameters) {
    const Bytes password = FromText("pw");
    LogCapture log;
    // A refused call returns an empty key and logs one error, which gives the three counted below.
    EXPECT_TRUE(Crypto::Pbkdf2HmacSha1(password, password, 0, 32).empty());
    EXPECT_TRUE(Crypto::Pbkdf2HmacSha1(password, password, -5, 32).empty());
    EXPECT_TRUE(Crypto::Pbkdf2HmacSha1(password, password, 1, 0).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

// NIST SP 800-38A, F.2.5 (CBC-AES256): four blocks; our output carries a fifth, the padding.
TEST(Crypto, AesCbcMatchesTheNistVector) {
    const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes cipher = Crypto::AesCbcEncrypt(key, iv, plain);
    // 64 bytes of text fill four blocks exactly, and padding still adds a whole one: 64 + 16 = 80.
    // The assertion also guards the begin() + 64 below.
    ASSERT_EQ(cipher.size(), 80u);
    EXPECT_EQ(ToHex(Bytes(cipher.begin(), cipher.begin() + 64)),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    // Decryption takes the padding block off again, so the result is the 64 bytes of the vector.
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, cipher), plain);
}

TEST(Crypto, PaddingRoundsUpToTheNextWholeBlock) {
    const Bytes key = Sequence(32, 1);
    const Bytes iv = Sequence(16, 2);
    struct Case {
        std::size_t plain, cipher;
    };
    // The cipher size is (plain / 16 + 1) * 16 in whole numbers: 40 gives 3 * 16 = 48, and 16
    // gives 2 * 16 = 32. Text that ends on a block boundary gains a full block, so there is always
    // padding to remove.
    const Case cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {40, 48}, {1000, 1008}};
    for (const Case& c : cases) {
        const Bytes plain = Sequence(c.plain, 3);
        const Bytes cipher = Crypto::AesCbcEncrypt(key, iv, plain);
        EXPECT_EQ(cipher.size(), c.cipher) << c.plain;
        EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, cipher), plain) << c.plain;
    }
}

TEST(Crypto, DamagedCipherTextIsRefusedWithoutACrash) {
    const Bytes key = Sequence(32, 1);
    const Bytes iv = Sequence(16, 2);
    const Bytes plain = FromText("forty bytes of player data, more or less");
    ASSERT_EQ(plain.size(), 40u);  // eight bytes of padding, each 0x08
    const Bytes cipher = Crypto::AesCbcEncrypt(key, iv, plain);

    Bytes flippedLast = cipher;
    flippedLast.back() ^= 0x01;  // the last padding byte reads 0x09, and the ninth byte from the end is text
    Bytes longer = cipher;
    longer.push_back(0);
    struct Case {
        const char* name;
        Bytes cipher;
    };
    // The cipher text is 48 bytes, so 47 and 49 are not whole blocks. Empty input is refused too,
    // since even an empty text encrypts to 16 bytes.
    const Case cases[] = {
        {"empty", {}},
        {"one byte short", Bytes(cipher.begin(), cipher.end() - 1)},
        {"one byte long", longer},
        {"last byte flipped", flippedLast},
    };
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, c.cipher), std::nullopt) << c.name;
    }
    // Damaged data is an expected outcome that the caller learns from nullopt, so it writes no log
    // line, unlike a wrong key or IV size.
    EXPECT_TRUE(log.Entries().empty());

    // A wrong IV only spoils the first block; the padding at the end still reads.
    const auto wrongIv = Crypto::AesCbcDecrypt(key, Sequence(16, 9), cipher);
    ASSERT_TRUE(wrongIv.has_value());
    EXPECT_NE(*wrongIv, plain);
    // CBC mixes the IV into the first block only, so the 24 bytes from offset 16 to 39 must come
    // out intact.
    EXPECT_EQ(Bytes(wrongIv->begin() + 16, wrongIv->end()), Bytes(plain.begin() + 16, plain.end()));
}

TEST(Crypto, WrongKeyGivesNulloptOrGarbage) {
    const Bytes key = Sequence(32, 1);
    const Bytes iv = Sequence(16, 2);
    const Bytes plain = Sequence(40, 7);
    const Bytes cipher = Crypto::AesCbcEncrypt(key, iv, plain);
    // A fixed seed makes each run try the same wrong keys, so the count below cannot vary between
    // runs.
    std::mt19937 random(20240601);
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
        Bytes wrong = key;
        // The XOR value lies between 1 and 255 and is never 0, so the key always differs from the
        // right one, in exactly one byte.
        wrong[static_cast<std::size_t>(random() % 32)] ^= static_cast<std::uint8_t>(1 + random() % 255);
        const auto result = Crypto::AesCbcDecrypt(wrong, iv, cipher);
        if (!result) {
            ++refused;
            continue;
        }
        EXPECT_NE(*result, plain);
        // Valid padding is at least one byte long, so at most 47 of the 48 bytes can be text.
        EXPECT_LE(result->size(), cipher.size() - 1);
    }
    // About one wrong key in 256 ends in padding that happens to look valid.
    EXPECT_GT(refused, 1900);
}

TEST(Crypto, WrongKeyOrIvSizeIsAnError) {
    const Bytes plain = FromText("data");
    LogCapture log;
    EXPECT_TRUE(Crypto::AesCbcEncrypt(Sequence(31), Sequence(16), plain).empty());
    EXPECT_TRUE(Crypto::AesCbcEncrypt(Sequence(32), Sequence(15), plain).empty());
    // The input is one whole block and the IV is the right size, so the 16-byte key alone causes
    // the refusal. It would suit AES-128, but only 32-byte keys are accepted.
    EXPECT_EQ(Crypto::AesCbcDecrypt(Sequence(16), Sequence(16), Sequence(16)), std::nullopt);
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "AesCbcEncrypt: needs a 32-byte key and a 16-byte IV, got 31 and 16"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

// Files that the openssl tool encrypts we decrypt, and the other way round, byte for byte.
class CryptoOpenSslTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The shell's exit status tells whether the tool is on the path. Skipping in SetUp keeps
        // the test body from running at all.
        if (std::system("command -v openssl >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "the openssl command-line tool is not installed";
        }
    }

    // Runs `openssl enc` over `input` and returns its output file's bytes (nullopt when it failed).
    std::optional<Bytes> RunTool(bool decrypt, const Bytes& key, const Bytes& iv, const Bytes& input) {
        const auto in = m_folder.Path() / "in.bin";
        const auto out = m_folder.Path() / "out.bin";
        // Both files are reused by each call in a test. Without this, a run that wrote nothing
        // could pass off the previous output as its own.
        std::filesystem::remove(out);
        if (!AtomicFile::Write(in, std::as_bytes(std::span<const std::uint8_t>(input)))) {
            return std::nullopt;
        }
        // Giving the key and IV as hex makes the tool use them directly, with no password, salt or
        // header, so its output is bare cipher text. The quotes keep a path with spaces in one
        // piece.
        const std::string command = std::string("openssl enc -aes-256-cbc") + (decrypt ? " -d" : "") +
                                    " -K " + ToHex(key) + " -iv " + ToHex(iv) + " -in '" + in.string() +
                                    "' -out '" + out.string() + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) {
            return std::nullopt;
        }
        const std::optional<std::string> bytes = AtomicFile::Read(out);
        if (!bytes) {
            return std::nullopt;
        }
        return Bytes(bytes->begin(), bytes->end());
    }

private:
    test::TempFolder m_folder;
};

TEST_F(CryptoOpenSslTool, DecryptsWhatTheToolEncrypts) {
    const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = Sequence(16, 5);
    // Covers no text, less than a block, exactly one block, a partial last block and a text of
    // many blocks.
    for (std::size_t size : {0u, 1u, 16u, 40u, 4099u}) {
        const Bytes plain = Sequence(size, 11);
        const std::optional<Bytes> cipher = RunTool(false, key, iv, plain);
        ASSERT_TRUE(cipher.has_value()) << size;
        EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, *cipher), plain) << size;
        // With the same key, IV and padding the output is fully determined, so the cipher texts
        // can be compared directly as well as decrypted.
        EXPECT_EQ(Crypto::AesCbcEncrypt(key, iv, plain), *cipher) << size;
    }
}

TEST_F(CryptoOpenSslTool, ToolDecryptsWhatWeEncrypt) {
    const Bytes key = Sequence(32, 200);
    const Bytes iv = Sequence(16, 100);
    for (std::size_t size : {0u, 15u, 32u, 40u, 4099u}) {
        const Bytes plain = Sequence(size, 17);
        // The tool checks and strips the padding itself, so a wrong padding would show up as a
        // failed run or a different text.
        const std::optional<Bytes> decrypted = RunTool(true, key, iv, Crypto::AesCbcEncrypt(key, iv, plain));
        ASSERT_TRUE(decrypted.has_value()) << size;
        EXPECT_EQ(*decrypted, plain) << size;
    }
}

}  // namespace
}  // namespace ck
