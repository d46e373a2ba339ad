/*
 * Tracks playback without a timer or per-frame update: Play notes the real time, and the queries
 * compare it with the clock whenever they are called. A sound that runs out therefore changes no
 * state: IsPlaying turns false while m_playing stays set until Stop. Since clip and loop are read
 * at each query, changing them during playback changes the answers at once.
 */
#include "casualkit/engine/audio/AudioPlayer.h"

#include "casualkit/engine/audio/AudioMixer.h"
#include "casualkit/engine/audio/SoundClip.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace ck {

void AudioPlayer::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioPlayer on {0} cannot play while disabled or inactive", Name());
        return;
    }
    if (!clip) {
        return;
    }
    m_playing = true;
    m_startedAt = Time::RealNow();
}

void AudioPlayer::Stop() {
    m_playing = false;
}

bool AudioPlayer::IsPlaying() const {
    if (!m_playing || !clip) {
        return false;
    }
    // A 2 s clip started at 10 s is playing at 11.9 s and over at 12 s.
    return loop || Time::RealNow() - m_startedAt < clip->Length();
}

float AudioPlayer::PlaybackTime() const {
    if (!IsPlaying()) {
        return 0;
    }
    const double played = Time::RealNow() - m_startedAt;
    const double length = clip->Length();
    // Five seconds into a looping 2 s clip this gives fmod(5, 2) = 1. The length test keeps a zero
    // length out of fmod, which would return NaN.
    return static_cast<float>(loop && length > 0 ? std::fmod(played, length) : played);
}

float AudioPlayer::EffectiveVolume() const {
    const float gain = outputGroup ? outputGroup->Mixer().Gain(*outputGroup) : 1.f;
    // Only volume is clamped; a group raised above 0 dB can take the result past 1.
    return std::clamp(volume, 0.f, 1.f) * gain;
}

void AudioPlayer::Describe(TypeBuilder<AudioPlayer>& type) {
    type.Doc("Plays one sound clip; it ends after the clip's length unless it loops.");
    type.Field("clip", &AudioPlayer::clip)
        .Doc("The sound (a .wav, or a .json description); without one, Play does nothing.");
    type.Field("volume", &AudioPlayer::volume).Range(0, 1).Doc("Loudness 0..1. Default 1.");
    type.Field("loop", &AudioPlayer::loop).Doc("Starts again at the end. Default false.");
    type.Operation("Play", &AudioPlayer::Play, "Plays the clip from its start.");
    type.Operation("Stop", &AudioPlayer::Stop);
}

}  // namespace ck
