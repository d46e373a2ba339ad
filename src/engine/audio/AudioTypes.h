#pragma once

namespace ck {

class TypeRegistry;

/// Registers the audio module's described types: the SoundClip and AudioMixer assets, the records of
/// their files (formats "sound" and "mixer") and the AudioPlayer component.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace ck
