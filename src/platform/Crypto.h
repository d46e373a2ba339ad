#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ck {

/// The raw cryptographic building blocks of the save files: key derivation and AES-256 in CBC mode
/// with PKCS#7 padding (OpenSSL underneath). Byte in, byte out; no file format here.
class Crypto {
public:
    /// AES-256 key length in bytes.
    static constexpr std::size_t kKeySize = 32;
    /// AES block and CBC initialisation vector length in bytes.
    static constexpr std::size_t kBlockSize = 16;

    /// PBKDF2 with HMAC-SHA1 (RFC 8018): `length` bytes derived from `password` and `salt` with
    /// `iterations` rounds. Returns an empty vector after logging an error when `iterations` < 1,
    /// `length` is 0 or the sizes are beyond what the library takes.
    static std::vector<std::uint8_t> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                                    std::span<const std::uint8_t> salt, int iterations,
                                                    std::size_t length);

    /// AES-256-CBC encryption with PKCS#7 padding: the result is the plaintext length rounded up to
    /// the next multiple of 16 (a whole block of padding when it is already one; 16 bytes for an
    /// empty plaintext). Returns an empty vector after logging an error when the key is not 32 bytes
    /// or the IV not 16.
    static std::vector<std::uint8_t> AesCbcEncrypt(std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> iv,
                                                   std::span<const std::uint8_t> plaintext);

    /// The reverse of AesCbcEncrypt. Returns nullopt, without logging, when the cipher text is empty,
    /// not a whole number of blocks or ends in bad padding (a wrong key usually shows as bad padding,
    /// but about one time in 256 it decrypts to garbage with valid-looking padding: callers that
    /// must know check the contents). A key or IV of the wrong size logs an error and gives nullopt.
    static std::optional<std::vector<std::uint8_t>> AesCbcDecrypt(std::span<const std::uint8_t> key,
                                                                  std::span<const std::uint8_t> iv,
                                                                  std::span<const std::uint8_t> cipherText);
};

}  // namespace ck
