#pragma once

#include "casualkit/engine/core/Math.h"

#include <filesystem>
#include <memory>
#include <string>

namespace ck {

/// An image asset that widgets show (`assets/icons/coin.png`). Nothing is drawn yet: a sprite is its
/// name, its path under the game folder and its size in pixels.
class Sprite {
public:
    Sprite() = default;
    Sprite(std::string name, Vec2 size) : m_name(std::move(name)), m_size(size) {}

    /// Reads the size of a PNG file from its header; the name is the file name without extension.
    /// Null (and an error logged) when the file cannot be read or is not a PNG.
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, std::string assetPath = {});

    const std::string& Name() const { return m_name; }
    /// Path under the game folder, as files refer to it; empty for a sprite made in code.
    const std::string& AssetPath() const { return m_assetPath; }
    /// Width and height in pixels.
    Vec2 Size() const { return m_size; }

private:
    std::string m_name;
    std::string m_assetPath;
    Vec2 m_size{0};
};

}  // namespace ck
