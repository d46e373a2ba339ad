#pragma once

#include "casualkit/core/SaveCrypto.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace ck::test {

/// Constants for tests only (the sample game has its own in game/settings.json). Several characters
/// turn into codes above 127 under the index shift, in the password and in the salt, so the UTF-8 and
/// the "?" encodings both matter.
inline SaveKeys TestSaveKeys() {
    return {"]<m)m?z_5=2L2y-)1R#m(9", "T%o}Ss<fb&615RCp7s3KL>5", "wZKUj-?]_RRZ=5!uX4*J:z$",
            "TK%djI]FCMl{6N+5FmJ+)BP"};
}

/// Runs a shell command; its standard output, and the exit status in `status`.
inline std::string RunShell(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, got);
    }
    status = ::pclose(pipe);
    return out;
}

inline bool HaveOpenSslTool() {
    int status = 0;
    RunShell("openssl version >/dev/null 2>&1", status);
    return status == 0;
}

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// PBKDF2-HMAC-SHA1 with 1000 iterations by the openssl command-line tool, over the constants after
/// the index shift, encoded here without our code: the password as UTF-8, the salt as 7-bit ASCII.
inline std::vector<std::uint8_t> OpenSslDerive(std::string_view password, std::string_view salt,
                                               std::size_t length, const std::filesystem::path& scratch) {
    std::vector<std::uint8_t> passwordBytes;
    for (std::size_t i = 0; i < password.size(); ++i) {
        const unsigned code = static_cast<unsigned char>(password[i]) + static_cast<unsigned>(i);
        if (code < 0x80) {
            passwordBytes.push_back(static_cast<std::uint8_t>(code));
        } else {
            passwordBytes.push_back(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
            passwordBytes.push_back(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        }
    }
    std::vector<std::uint8_t> saltBytes;
    for (std::size_t i = 0; i < salt.size(); ++i) {
        const unsigned code = static_cast<unsigned char>(salt[i]) + static_cast<unsigned>(i);
        saltBytes.push_back(code < 0x80 ? static_cast<std::uint8_t>(code) : static_cast<std::uint8_t>('?'));
    }
    const std::filesystem::path out = scratch / "derived.bin";
    int status = 0;
    RunShell("openssl kdf -binary -keylen " + std::to_string(length) +
                 " -kdfopt digest:SHA1 -kdfopt hexpass:" + Hex(passwordBytes) + " -kdfopt hexsalt:" +
                 Hex(saltBytes) + " -kdfopt iter:1000 -out '" + out.string() + "' PBKDF2",
             status);
    if (status != 0) {
        return {};
    }
    const std::string bytes = ReadAll(out);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace ck::test
