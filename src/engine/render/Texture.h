#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ck {

class Diagnostics;

/// An image that materials put on surfaces (`assets/textures/wood.png`), decoded from PNG or JPEG
/// into 8-bit RGBA pixels, rows from the top, ready for a drawing layer to upload.
class Texture {
public:
    Texture() = default;
    /// A `width` x `height` texture of RGBA bytes (`pixels` holds width * height * 4 of them).
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
        : m_name(std::move(name)), m_width(width), m_height(height), m_pixels(std::move(pixels)) {}

    /// Decodes a PNG or JPEG file. Null when it cannot be read or decoded, with the reason in
    /// `diagnostics` under the file's name (`assetPath`, or else its path).
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, const std::string& assetPath,
                                         Diagnostics& diagnostics);

    const std::string& Name() const { return m_name; }
    /// Path under the game folder, as files refer to it; empty for a texture made in code.
    const std::string& AssetPath() const { return m_assetPath; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Width * height * 4 bytes, red, green, blue, alpha per pixel.
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    /// Channels the file itself had (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA); 4 for one made in code.
    int SourceChannels() const { return m_sourceChannels; }

private:
    std::string m_name;
    std::string m_assetPath;
    int m_width = 0;
    int m_height = 0;
    int m_sourceChannels = 4;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace ck
