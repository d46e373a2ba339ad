#pragma once

#include <memory>
#include <string>

#include "casualkit/data/BaseData.h"
#include "casualkit/data/BaseDatabase.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

class SoundClip;

/// One sound of the game, played by id through the audio manager.
class AudioFile : public BaseData {
public:
    /// The sound data. Default none.
    std::shared_ptr<const SoundClip> audioClip;
    /// Whether the sound starts over when it ends, until stopped. Default false.
    bool isLooping = false;
    /// Name (or path) of the mixer group the sound plays through; a name that matches no group plays
    /// through the master group, with a warning.
    std::string mixerGroup;
    /// Volume from 0 (silent) to 1 (full). Default 0.
    float volume = 0;

    const std::shared_ptr<const SoundClip>& AudioClip() const { return audioClip; }
    bool IsLooping() const { return isLooping; }
    const std::string& MixerGroup() const { return mixerGroup; }
    float Volume() const { return volume; }

    static void Describe(TypeBuilder<AudioFile>& type);
};

/// The game's sounds.
class AudioDatabase : public BaseDatabase<AudioFile> {
public:
    static void Describe(TypeBuilder<AudioDatabase>& type);
};

}  // namespace ck
