#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class GameSettings;

/// The four per-build constants from which every save file's key and IV are derived. Printable ASCII
/// (codes 32 to 126), 22 characters for `keyPassword` and 23 for the other three. They live in the
/// game folder's settings.json (section "save"), never in code; builds that must read each other's
/// files share them.
struct SaveKeys {
    // Designer fields: documented in Describe (SaveCrypto.cpp).
    std::string keyPassword;
    std::string keySalt;
    std::string ivPassword;
    std::string ivSalt;

    static void Describe(TypeBuilder<SaveKeys>& type);
};

/// The encryption of save files: AES-256-CBC with PKCS#7 padding over the UTF-8 text, raw cipher
/// bytes out (no header, IV or checksum). The key (32 bytes) and IV (16 bytes) are PBKDF2-HMAC-SHA1
/// with 1000 iterations over the character-transformed constants, derived anew for every call; the
/// password goes in as UTF-8, the salt as 7-bit ASCII with "?" for characters above 127.
///
/// Named apart from the platform's Crypto, which holds the raw primitives this format is built on.
class SaveCrypto {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr int kIterations = 1000;
    static constexpr std::size_t kKeyPasswordLength = 22;
    static constexpr std::size_t kOtherConstantLength = 23;

    /// Outcome of the unguarded cores: the value, or the message of what was wrong with the input.
    template <class T>
    struct Result {
        std::optional<T> value;
        std::string error;
    };

    /// Installs the build's constants. A constant of the wrong length or with a character outside
    /// printable ASCII is an error naming it; the previous constants then stay.
    static bool Configure(const SaveKeys& keys);
    /// Configure with the game folder's section "save". A missing or unreadable section is an error;
    /// save files can then be neither written nor read.
    static bool Configure(const TypeRegistry& registry, const GameSettings& settings);
    /// Forgets the constants (tests); encryption then fails until Configure.
    static void Reset();
    static bool IsConfigured();

    /// The cipher bytes of `plainText`, or empty after logging "Exception caught " and the reason (an
    /// empty text, or constants not configured).
    static Bytes Encrypt(std::string_view plainText);
    /// The text of `cipherText`, or the empty text after logging "Exception caught " and the reason
    /// (empty input, damaged bytes, a wrong key, or bytes that are not UTF-8 text).
    static std::string Decrypt(std::span<const std::uint8_t> cipherText);

    /// Character i of `str` replaced by the character of code (its code + i); codes up to 255 + i.
    static std::u32string TransformString(std::string_view str);
    /// The 32-byte key from the configured constants; empty (error logged) when not configured.
    static Bytes GetKey();
    /// The 16-byte IV from the configured constants; empty (error logged) when not configured.
    static Bytes GetIV();
    /// Both derivations from explicit constants (tools and tests).
    static Bytes DeriveKey(std::string_view password, std::string_view salt);
    static Bytes DeriveIV(std::string_view password, std::string_view salt);

    /// The core of Encrypt: fails with "Value cannot be null or empty. (Parameter 'plainText')" (or
    /// 'Key', 'IV') when that input is empty.
    static Result<Bytes> EncryptStringToBytes(std::string_view plainText, std::span<const std::uint8_t> key,
                                              std::span<const std::uint8_t> iv);
    /// The core of Decrypt: the same argument checks ('cipherText', 'Key', 'IV'), then fails when the
    /// bytes do not decrypt to UTF-8 text.
    static Result<std::string> DecryptStringFromBytes(std::span<const std::uint8_t> cipherText,
                                                      std::span<const std::uint8_t> key,
                                                      std::span<const std::uint8_t> iv);

    /// Checks one constant; the reason it is unusable, or empty when it is fine.
    static std::string CheckConstant(std::string_view name, std::string_view value, std::size_t length);
};

}  // namespace ck
