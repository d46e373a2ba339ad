#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <memory>

namespace ck {

class AudioMixerGroup;
class SoundClip;

/// Plays one sound clip on its object. Nothing is heard yet: the player keeps the state the game
/// reads. A sound plays in real time (on while the game is paused) and ends after the clip's length
/// unless it loops. Disabling the player or deactivating its object stops it.
class AudioPlayer : public Component {
public:
    // Designer fields: documented in Describe (AudioPlayer.cpp).
    std::shared_ptr<const SoundClip> clip;
    float volume = 1;
    bool loop = false;
    /// The mixer group it plays through; none plays straight out.
    std::shared_ptr<const AudioMixerGroup> outputGroup;

    /// Plays the clip from its start (again from the start when it is playing).
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Seconds into the clip (0 when not playing).
    float PlaybackTime() const;
    /// volume × the output group's gain in its mixer.
    float EffectiveVolume() const;

    static void Describe(TypeBuilder<AudioPlayer>& type);

protected:
    void OnDisable() override { Stop(); }

private:
    double m_startedAt = 0;  // real time of the last Play
    bool m_playing = false;
};

}  // namespace ck
