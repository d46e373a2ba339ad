#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <filesystem>
#include <memory>
#include <string>

namespace ck {

class Diagnostics;

/// A sound asset (`assets/sounds/hit.wav`). Nothing is heard yet: a clip is its name and its length,
/// which is what players need to know when a sound ends. A clip is also the record of a sound
/// description file (format "sound").
class SoundClip {
public:
    SoundClip() = default;
    /// A clip of `length` seconds.
    SoundClip(std::string name, float length, int channels = 1, int frequency = 44100)
        : m_name(std::move(name)), m_length(length), m_channels(channels), m_frequency(frequency) {}

    /// Reads a clip: a WAV file's header gives its length; a ".json" description gives it for other
    /// formats (`{ "length": 93.5 }`, optionally with "name", "channels", "frequency"), read with
    /// `registry`. The name is the file name without its extension ("hit.wav" is "hit",
    /// "bgm.sound.json" is "bgm") unless the description sets one.
    /// Null when the file cannot be read or makes no sense; every problem goes to `diagnostics` with
    /// the file's name (`assetPath`, or else its path) and, in a description, line and column.
    static std::shared_ptr<SoundClip> Load(const TypeRegistry& registry, const std::filesystem::path& file,
                                           const std::string& assetPath, Diagnostics& diagnostics);

    const std::string& Name() const { return m_name; }
    /// Seconds.
    float Length() const { return m_length; }
    int Channels() const { return m_channels; }
    /// Samples per second.
    int Frequency() const { return m_frequency; }
    /// Path under the game folder, as files refer to it; empty for a clip made in code.
    const std::string& AssetPath() const { return m_assetPath; }

    static void Describe(TypeBuilder<SoundClip>& type);

private:
    // `source` names the file in messages.
    static std::shared_ptr<SoundClip> LoadWav(const std::filesystem::path& file, const std::string& source,
                                              Diagnostics& diagnostics);
    static std::shared_ptr<SoundClip> LoadDescription(const TypeRegistry& registry,
                                                      const std::filesystem::path& file,
                                                      const std::string& source, Diagnostics& diagnostics);

    std::string m_name;
    float m_length = 0;
    int m_channels = 1;
    int m_frequency = 44100;
    std::string m_assetPath;
};

}  // namespace ck
