/*
 * Turns save text into cipher bytes and back, with a key and IV derived from four configured
 * constants. Configure validates the constants and keeps them in one process-wide slot; it must
 * succeed before Encrypt or Decrypt can work. Those two fetch the key and IV, pass them to a core
 * that reports failure as a message, then log that message and return an empty result. Reading a
 * file back needs the same constants, transformation, encodings and iteration count that wrote it.
 */
#include "casualkit/core/SaveCrypto.h"

#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Crypto.h"
#include "casualkit/platform/Log.h"

namespace ck {
namespace {

// The single slot shared by Configure, Reset and the key getters. An empty optional means not
// configured. Being a local static, it is created on first use and does not depend on the
// initialization order of other globals.
std::optional<SaveKeys>& Installed() {
    static std::optional<SaveKeys> keys;
    return keys;
}

// The cores' argument checks, in the order they are named: the text, the key, the IV. Empty when
// all are given.
std::string MissingArgument(std::string_view textName, bool textEmpty, std::span<const std::uint8_t> key,
                            std::span<const std::uint8_t> iv) {
    // Only the first missing argument is named: with both text and key empty, the message is about
    // the text.
    const std::string_view missing = textEmpty ? textName : key.empty() ? "Key" : iv.empty() ? "IV" : "";
    return missing.empty() ? std::string()
                           : Format("Value cannot be null or empty. (Parameter '{0}')", missing);
}

// Transformed characters run up to 255 + index, so the password needs up to two bytes each in UTF-8.
SaveCrypto::Bytes Utf8(const std::u32string& text) {
    SaveCrypto::Bytes out;
    out.reserve(text.size() * 2);
    for (const char32_t c : text) {
        // For example, "z" (122) at index 6 becomes 128 and is written as the two bytes C2 80.
        if (c < 0x80) {
            out.push_back(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            // Three bytes are needed from 0x800 up. TransformString reaches that only from index
            // 1793 (255 + 1793 = 2048), far beyond the length of the configured constants.
            out.push_back(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The salt is encoded as 7-bit ASCII: whatever does not fit becomes "?".
SaveCrypto::Bytes Ascii7(const std::u32string& text) {
    SaveCrypto::Bytes out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        // One byte comes out per character, so the length is kept. "~" (126) at index 1 is 127 and
        // stays; at index 2 it is 128 and becomes "?".
        out.push_back(c < 0x80 ? static_cast<std::uint8_t>(c) : static_cast<std::uint8_t>('?'));
    }
    return out;
}

// Shared by key and IV, which differ only in their constants and in the length asked for. Changing
// any step here changes the derived bytes, and existing save files would no longer decrypt.
SaveCrypto::Bytes Derive(std::string_view password, std::string_view salt, std::size_t length) {
    const SaveCrypto::Bytes passwordBytes = Utf8(SaveCrypto::TransformString(password));
    const SaveCrypto::Bytes saltBytes = Ascii7(SaveCrypto::TransformString(salt));
    return Crypto::Pbkdf2HmacSha1(passwordBytes, saltBytes, SaveCrypto::kIterations, length);
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF). A wrong key that happens to
// pass the padding check almost never yields valid UTF-8, so this catches most of those too.
bool IsUtf8(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        std::size_t extra = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The high bits of the lead byte give the number of continuation bytes, and the remaining
        // bits start the code. A stray continuation byte such as 0x80 matches no pattern and is
        // refused.
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        // The last byte of the sequence sits at i + extra, so this check keeps the loop below
        // inside the input when the text is cut off mid-character.
        if (i + extra >= bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const std::uint8_t next = bytes[i + k];
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that a two-byte
        // sequence must reach.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace

std::string SaveCrypto::CheckConstant(std::string_view name, std::string_view value, std::size_t length) {
    // Printable ASCII first: a length in bytes of text with other characters would mislead (23
    // accented letters are 46 bytes).
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c < 32 || c > 126) {
            return Format("{0} must be {1} printable ASCII characters; byte {2} is not one", name, length, i);
        }
    }
    if (value.size() != length) {
        return Format("{0} must be {1} characters long, not {2}", name, length, value.size());
    }
    return {};
}

bool SaveCrypto::Configure(const SaveKeys& keys) {
    // All four constants are checked before anything is reported, so one attempt logs every bad
    // constant instead of only the first.
    const std::string problems[] = {
        CheckConstant("keyPassword", keys.keyPassword, kKeyPasswordLength),
        CheckConstant("keySalt", keys.keySalt, kOtherConstantLength),
        CheckConstant("ivPassword", keys.ivPassword, kOtherConstantLength),
        CheckConstant("ivSalt", keys.ivSalt, kOtherConstantLength),
    };
    bool ok = true;
    for (const std::string& problem : problems) {
        if (!problem.empty()) {
            Log::Error("Save encryption constants: {0}", problem);
            ok = false;
        }
    }
    if (ok) {
        // Replaced as a whole and only when all four passed, so old and new constants are never
        // mixed.
        Installed() = keys;
    }
    return ok;
}

void SaveCrypto::Reset() {
    Installed().reset();
}

bool SaveCrypto::IsConfigured() {
    return Installed().has_value();
}

std::u32string SaveCrypto::TransformString(std::string_view str) {
    std::u32string out;
    out.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        // The cast to unsigned char keeps bytes above 127 positive where char is signed. "aaa"
        // becomes the codes 97, 98, 99.
        out.push_back(static_cast<char32_t>(static_cast<unsigned char>(str[i]) + i));
    }
    return out;
}

SaveCrypto::Bytes SaveCrypto::DeriveKey(std::string_view password, std::string_view salt) {
    return Derive(password, salt, Crypto::kKeySize);
}

SaveCrypto::Bytes SaveCrypto::DeriveIV(std::string_view password, std::string_view salt) {
    return Derive(password, salt, Crypto::kBlockSize);
}

SaveCrypto::Bytes SaveCrypto::GetKey() {
    const std::optional<SaveKeys>& keys = Installed();
    // The empty key returned here is then refused by the cores as a missing "Key", so an
    // unconfigured build fails instead of using a default.
    if (!keys) {
        Log::Error("Save encryption constants are not set (settings.json, section \"save\")");
        return {};
    }
    return DeriveKey(keys->keyPassword, keys->keySalt);
}

SaveCrypto::Bytes SaveCrypto::GetIV() {
    const std::optional<SaveKeys>& keys = Installed();
    if (!keys) {
        Log::Error("Save encryption constants are not set (settings.json, section \"save\")");
        return {};
    }
    return DeriveIV(keys->ivPassword, keys->ivSalt);
}

SaveCrypto::Result<SaveCrypto::Bytes> SaveCrypto::EncryptStringToBytes(std::string_view plainText,
                                                                       std::span<const std::uint8_t> key,
                                                                       std::span<const std::uint8_t> iv) {
    if (std::string missing = MissingArgument("plainText", plainText.empty(), key, iv); !missing.empty()) {
        return {std::nullopt, std::move(missing)};
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(plainText.data());
    Bytes cipher = Crypto::AesCbcEncrypt(key, iv, std::span<const std::uint8_t>(data, plainText.size()));
    // PKCS#7 padding adds 1 to 16 bytes, so a successful encryption is never empty and an empty
    // result can stand for failure.
    if (cipher.empty()) {
        return {std::nullopt, "The data could not be encrypted."};
    }
    return {std::move(cipher), {}};
}

SaveCrypto::Result<std::string> SaveCrypto::DecryptStringFromBytes(std::span<const std::uint8_t> cipherText,
                                                                   std::span<const std::uint8_t> key,
                                                                   std::span<const std::uint8_t> iv) {
    if (std::string missing = MissingArgument("cipherText", cipherText.empty(), key, iv); !missing.empty()) {
        return {std::nullopt, std::move(missing)};
    }
    // CBC output is whole 16-byte blocks; 20 bytes leave a remainder of 4, so such a file was cut
    // short or is not one of ours.
    if (cipherText.size() % Crypto::kBlockSize != 0) {
        return {std::nullopt, "The input data is not a complete block."};
    }
    const std::optional<Bytes> plain = Crypto::AesCbcDecrypt(key, iv, cipherText);
    if (!plain) {
        return {std::nullopt, "Padding is invalid and cannot be removed."};
    }
    // A view into the decrypted buffer, so dropping the mark copies nothing. The returned string
    // is a copy, made while the buffer still exists.
    std::span<const std::uint8_t> text(*plain);
    // A byte-order mark is not part of the text (our files never have one; a hand-made file may).
    if (text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) {
        text = text.subspan(3);
    }
    if (!IsUtf8(text)) {
        return {std::nullopt, "The decrypted data is not UTF-8 text."};
    }
    return {std::string(reinterpret_cast<const char*>(text.data()), text.size()), {}};
}

SaveCrypto::Bytes SaveCrypto::Encrypt(std::string_view plainText) {
    // Empty text skips both derivations, which cost 1000 iterations each. The core checks the text
    // before the key, so the error still names the text even though the key and IV are empty too.
    const Bytes key = plainText.empty() ? Bytes{} : GetKey();
    const Bytes iv = plainText.empty() ? Bytes{} : GetIV();
    Result<Bytes> result = EncryptStringToBytes(plainText, key, iv);
    if (!result.value) {
        Log::Error("Exception caught {0}", result.error);
        return {};
    }
    return std::move(*result.value);
}

std::string SaveCrypto::Decrypt(std::span<const std::uint8_t> cipherText) {
    // As in Encrypt, empty input derives nothing and is reported as a missing "cipherText".
    const Bytes key = cipherText.empty() ? Bytes{} : GetKey();
    const Bytes iv = cipherText.empty() ? Bytes{} : GetIV();
    Result<std::string> result = DecryptStringFromBytes(cipherText, key, iv);
    if (!result.value) {
        Log::Error("Exception caught {0}", result.error);
        return {};
    }
    return std::move(*result.value);
}

bool SaveCrypto::Configure(const TypeRegistry& registry, const GameSettings& settings) {
    if (!settings.HasSection("save")) {
        Log::Error("settings.json has no \"save\" section: save files can be neither written nor read");
        return false;
    }
    // Read into a local first: if the section cannot be read, the installed constants are left as
    // they were.
    SaveKeys keys;
    if (!settings.ReadSection(registry, "save", keys)) {
        return false;
    }
    return Configure(keys);
}

void SaveKeys::Describe(TypeBuilder<SaveKeys>& type) {
    type.Doc(
        "The four constants the save files' key and IV are derived from (settings.json, section \"save\").");
    // The lengths in these texts repeat kKeyPasswordLength and kOtherConstantLength, which
    // Configure enforces; change them together.
    type.Field("keyPassword", &SaveKeys::keyPassword).Doc("22 printable ASCII characters.");
    type.Field("keySalt", &SaveKeys::keySalt).Doc("23 printable ASCII characters.");
    type.Field("ivPassword", &SaveKeys::ivPassword).Doc("23 printable ASCII characters.");
    type.Field("ivSalt", &SaveKeys::ivSalt).Doc("23 printable ASCII characters.");
}

}  // namespace ck
