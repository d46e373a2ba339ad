/*
 * Drops the alpha, encodes the PNG in memory and only then touches the disk, so a failed encoding
 * leaves an existing file as it was.
 */
#include "Screenshot.h"

#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Log.h"

#include <cstddef>
#include <span>
#include <stb_image_write.h>

namespace ck::viewer {

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // Frames are opaque: the file keeps colour only.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    // Stops before an incomplete last pixel. The encoder reads width × height pixels, so `rgba`
    // must hold at least that many.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    }
    std::vector<std::byte> png;
    // The encoder may deliver its output in several pieces, so each is appended.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::byte>*>(context);
        const auto* bytes = static_cast<const std::byte*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // The stride is width × 3 because rows follow each other without padding.
    if (stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3) == 0 ||
        !AtomicFile::Write(file, std::span<const std::byte>(png))) {
        Log::Error("viewer: cannot write the screenshot {0}", file.string());
        return false;
    }
    return true;
}

}  // namespace ck::viewer
