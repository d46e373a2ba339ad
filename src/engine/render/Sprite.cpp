/*
 * Makes a Sprite from the first 24 bytes of a PNG file, enough to learn its size in pixels without
 * decoding the image.
 */
#include "casualkit/engine/render/Sprite.h"

#include "casualkit/platform/Log.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace ck {
namespace {

// Each byte is widened before the shift, since a plain unsigned char would be promoted to a signed
// int. Bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file, std::string assetPath) {
    // A PNG starts with an 8-byte signature and then the IHDR chunk: length, "IHDR", width, height.
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 24> header{};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than 24 bytes also fails here, so it is logged as unreadable rather than as
    // not a PNG.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        Log::Error("Cannot read the image {0}", file.string());
        return nullptr;
    }
    // The chunk type sits at byte 12, after the signature and the length; finding IHDR there means
    // width is at 16 and height at 20.
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin()) ||
        std::string_view(reinterpret_cast<const char*>(header.data() + 12), 4) != "IHDR") {
        Log::Error("{0} is not a PNG image", file.string());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(file.stem().string(),
                                           Vec2(static_cast<float>(BigEndian32(header.data() + 16)),
                                                static_cast<float>(BigEndian32(header.data() + 20))));
    sprite->m_assetPath = std::move(assetPath);
    return sprite;
}

}  // namespace ck
