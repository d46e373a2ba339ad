#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ck::viewer {

/// Writes RGBA pixels (rows top first) as an RGB PNG file (the alpha is left out), replacing it
/// atomically. False, with an error
/// logged that names the file, when it cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace ck::viewer
