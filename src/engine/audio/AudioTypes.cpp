/*
 * Enters the audio module's file formats, assets and component in the type registry. SoundClip is
 * both the asset and the record its description file is read into, so it appears twice; a mixer is
 * split into the record AudioMixerInfo and the asset AudioMixer.
 */
#include "casualkit/engine/audio/AudioTypes.h"

#include "casualkit/engine/audio/AudioMixer.h"
#include "casualkit/engine/audio/AudioPlayer.h"
#include "casualkit/engine/audio/SoundClip.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.FileFormat<SoundClip>("sound",
                                   "A sound description, assets/sounds/NAME.sound.json: the length of a "
                                   "sound in a format other than WAV.");
    registry.FileFormat<AudioMixerInfo>("mixer",
                                        "An audio mixer, assets/audio/NAME.mixer.json: a tree of groups and "
                                        "the volumes it exposes.");
    // Both assets share the kind Sound and the ".json" extension; what differs is the longer
    // suffix, ".sound.json" here and ".mixer.json" below.
    registry.FileAsset<SoundClip>(AssetKind::Sound, "SoundClip", {".wav", ".json"}).suffixes = {
        ".wav", ".sound.json"};
    // There is no asset kind of its own for mixers: they are sound assets read from ".json" files.
    registry.FileAsset<AudioMixer>(AssetKind::Sound, "AudioMixer", {".json"}).suffixes = {".mixer.json"};
    registry.Add<AudioPlayer>();
}

}  // namespace ck
