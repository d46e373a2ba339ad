#pragma once

#include "casualkit/data/AudioFile.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class AudioPlayer;

/// Wraps the one audio player made for one sound id; the audio manager adds one per id, on its own
/// object, the first time the id is played.
class AudioObject : public Component {
public:
    // Designer fields: documented in Describe (AudioObject.cpp).
    Ref<AudioPlayer> aSource;
    AudioFile aFile;

    /// The record's id.
    const std::string& TrackId() const { return aFile.id; }

    /// Takes the record, adds a player on this object with the record's sound, volume and looping,
    /// routes it to the first group of the audio manager's mixer that matches the record's group
    /// (the mixer's top group, with a warning naming the group, when none does) and starts it. A
    /// missing record is the error "NO file to load! AudioFile may not be in DB ".
    void Initialize(const AudioFile* fileToLoad);
    /// Plays the sound from the start.
    void Play();
    /// Stops the sound.
    void Stop();

    static void Describe(TypeBuilder<AudioObject>& type);
};

}  // namespace ck
