#include "casualkit/platform/Crypto.h"

#include "casualkit/platform/Log.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>

namespace ck {
namespace {

// OpenSSL counts lengths in int.
constexpr std::size_t kIntMax = static_cast<std::size_t>(std::numeric_limits<int>::max());

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

bool CheckKeyAndIv(const char* operation, std::span<const std::uint8_t> key,
                   std::span<const std::uint8_t> iv) {
    if (key.size() != Crypto::kKeySize || iv.size() != Crypto::kBlockSize) {
        Log::Error("{0}: needs a {1}-byte key and a {2}-byte IV, got {3} and {4}", operation,
                   Crypto::kKeySize, Crypto::kBlockSize, key.size(), iv.size());
        return false;
    }
    return true;
}

// OpenSSL leaves a reason on its per-thread error queue when it refuses (bad padding above all);
// drop it so that a later, unrelated OpenSSL caller does not read it as its own.
void ForgetOpenSslError() {
    ERR_clear_error();
}

// Runs one whole CBC pass. `encrypt` picks the direction; padding is PKCS#7 both ways. Returns
// nullopt when OpenSSL refuses the input (on decryption: bad final padding).
std::optional<std::vector<std::uint8_t>> RunCipher(bool encrypt, std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> iv,
                                                   std::span<const std::uint8_t> input) {
    if (input.size() > kIntMax - Crypto::kBlockSize) {
        Log::Error("AES: {0} bytes is more than one call handles", input.size());
        return std::nullopt;
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                                      encrypt ? 1 : 0) != 1) {
        ForgetOpenSslError();
        Log::Error("AES: the cipher could not be set up");
        return std::nullopt;
    }
    // Output never exceeds the input plus one block (encryption adds at most one block of padding).
    std::vector<std::uint8_t> output(input.size() + Crypto::kBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        ForgetOpenSslError();
        return std::nullopt;
    }
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        ForgetOpenSslError();
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return output;
}

}  // namespace

std::vector<std::uint8_t> Crypto::Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                                 std::span<const std::uint8_t> salt, int iterations,
                                                 std::size_t length) {
    if (iterations < 1 || length == 0 || length > kIntMax || password.size() > kIntMax ||
        salt.size() > kIntMax) {
        Log::Error("PBKDF2: cannot derive {0} bytes with {1} iterations", length, iterations);
        return {};
    }
    std::vector<std::uint8_t> key(length);
    // OpenSSL takes the password as char*; an empty span may have a null data pointer, which it
    // accepts together with a zero length.
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
                          salt.data(), static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), key.data()) != 1) {
        ForgetOpenSslError();
        Log::Error("PBKDF2: key derivation failed");
        return {};
    }
    return key;
}

std::vector<std::uint8_t> Crypto::AesCbcEncrypt(std::span<const std::uint8_t> key,
                                                std::span<const std::uint8_t> iv,
                                                std::span<const std::uint8_t> plaintext) {
    if (!CheckKeyAndIv("AesCbcEncrypt", key, iv)) {
        return {};
    }
    std::optional<std::vector<std::uint8_t>> cipherText = RunCipher(true, key, iv, plaintext);
    if (!cipherText) {
        Log::Error("AesCbcEncrypt: encryption failed");
        return {};
    }
    return std::move(*cipherText);
}

std::optional<std::vector<std::uint8_t>> Crypto::AesCbcDecrypt(std::span<const std::uint8_t> key,
                                                               std::span<const std::uint8_t> iv,
                                                               std::span<const std::uint8_t> cipherText) {
    if (!CheckKeyAndIv("AesCbcDecrypt", key, iv)) {
        return std::nullopt;
    }
    // Cipher text is whole blocks, at least one (the padding); anything else is refused here, before
    // OpenSSL sees it.
    if (cipherText.empty() || cipherText.size() % kBlockSize != 0) {
        return std::nullopt;
    }
    return RunCipher(false, key, iv, cipherText);
}

}  // namespace ck
