/*
 * Loads an image file into RGBA pixels with stb_image. Load reads the whole file into memory,
 * checks the size its header claims, and only then decodes it. Each failure it detects is reported
 * to the diagnostics and returns null.
 */
#include "casualkit/engine/render/Texture.h"

#include "casualkit/engine/data/Diagnostics.h"

#include <fstream>
#include <iterator>
#include <stb_image.h>

namespace ck {
namespace {

// Images past this many pixels a side are refused before decoding: a corrupt header could claim
// billions and ask for that much memory.
constexpr int kMaxSide = 8192;

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, const std::string& assetPath,
                                       Diagnostics& diagnostics) {
    const std::string source = assetPath.empty() ? file.string() : assetPath;
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // A failed open sets failbit without eofbit, which this catches; the iterators read the
    // stream's buffer directly and leave its flags alone.
    if (!in && !in.eof()) {
        diagnostics.Error(source, 0, 0, {}, "cannot be read");
        return nullptr;
    }
    if (bytes.empty()) {
        diagnostics.Error(source, 0, 0, {}, "is empty, not a PNG or JPEG image");
        return nullptr;
    }
    // stb_image takes the length as an int, so the size is capped before the cast.
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX));
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        diagnostics.Error(source, 0, 0, {}, std::string("not a PNG or JPEG image: ") + stbi_failure_reason());
        return nullptr;
    }
    // At the limit, 8192 x 8192 pixels of 4 bytes take 256 MiB.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        diagnostics.Error(source, 0, 0, {},
                          "an image of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels is outside 1 .. " + std::to_string(kMaxSide) + " a side");
        return nullptr;
    }
    // The last argument asks for four channels whatever the file has; `channels` still receives
    // the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (decoded == nullptr) {
        diagnostics.Error(source, 0, 0, {}, std::string("cannot decode the image: ") + stbi_failure_reason());
        return nullptr;
    }
    // The decoded buffer belongs to stb_image, so the pixels are copied out before it is freed.
    // The cast makes the whole product a size_t.
    std::vector<std::uint8_t> pixels(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    auto texture = std::make_shared<Texture>(file.stem().string(), width, height, std::move(pixels));
    texture->m_assetPath = assetPath;
    texture->m_sourceChannels = channels;
    return texture;
}

}  // namespace ck
