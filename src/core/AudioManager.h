#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/data/Fwd.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ck {

class AudioMixer;
class AudioObject;

/// Plays and stops the game's sounds by id, one player per id for the whole run (playing an id
/// again restarts it rather than layering a copy), and switches the mixer's effects and music
/// channels fully on or off.
class AudioManager : public BaseManager<AudioManager> {
public:
    // Designer fields: documented in Describe (AudioManager.cpp).
    std::shared_ptr<AudioDatabase> audioDatabase;
    std::vector<Ref<AudioObject>> audioObjects;
    std::shared_ptr<AudioMixer> mixer;

    AudioMixer* Mixer() const { return mixer.get(); }

    /// Plays the sound `id`: restarts its player when it has one, otherwise makes one. An id not in
    /// the database is the error "Audio ID {0} not found" (after the database's "Cannot find {0}").
    void PlayAudio(std::string_view id);
    /// Stops the sound `id` when it has a player; otherwise nothing.
    void StopAudio(std::string_view id);
    /// Sets the mixer parameter `mixName` to 0 dB when `volState` is not 0, to -80 dB (silence) when
    /// it is.
    void ToggleMixVolume(std::string_view mixName, int volState);
    /// The audio manager's PlayAudio(sfxId); the entry point for designer-wired buttons.
    static void ButtonSFX(std::string_view sfxId);

    /// The decibels of a channel switched on and off.
    static constexpr float kOnDecibels = 0;
    static constexpr float kOffDecibels = -80;

    static void Describe(TypeBuilder<AudioManager>& type);

private:
    AudioObject* FindObject(std::string_view id) const;
};

}  // namespace ck
