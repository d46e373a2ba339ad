#pragma once

#include "casualkit/data/BaseData.h"
#include "casualkit/data/BaseDatabase.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <memory>
#include <string>

namespace ck {

class SoundClip;

/// One sound of the game, played by id through the audio manager.
class AudioFile : public BaseData {
public:
    // Designer fields: documented in Describe (AudioFile.cpp).
    std::shared_ptr<const SoundClip> audioClip;
    bool isLooping = false;
    std::string mixerGroup;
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
