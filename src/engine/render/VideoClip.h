#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <filesystem>
#include <memory>
#include <string>

namespace ck {

class Diagnostics;
class TypeRegistry;

/// A video asset as players need it without showing it: a description file
/// (`assets/videos/intro.video.json`, `{ "length": 12.5 }`, optionally with the "file" it stands for,
/// "width" and "height"). Nothing is decoded.
class VideoClip {
public:
    VideoClip() = default;
    /// A clip of `length` seconds.
    VideoClip(std::string name, float length) : m_name(std::move(name)), m_length(length) {}

    /// Reads a description with `registry`. Null when it cannot be read or makes no sense; every
    /// problem goes to `diagnostics` with the file's name and the line and column in it.
    static std::shared_ptr<VideoClip> Load(const TypeRegistry& registry, const std::filesystem::path& file,
                                           const std::string& assetPath, Diagnostics& diagnostics);

    const std::string& Name() const { return m_name; }
    /// Seconds.
    float Length() const { return m_length; }
    /// The video file the clip stands for, under the game folder; may be empty.
    const std::string& File() const { return m_file; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Path under the game folder, as files refer to it; empty for a clip made in code.
    const std::string& AssetPath() const { return m_assetPath; }

    static void Describe(TypeBuilder<VideoClip>& type);

private:
    std::string m_name;
    float m_length = 0;
    std::string m_file;
    int m_width = 0;
    int m_height = 0;
    std::string m_assetPath;
};

}  // namespace ck
