#include "casualkit/engine/audio/AudioTypes.h"

#include "casualkit/engine/audio/AudioMixer.h"
#include "casualkit/engine/audio/AudioPlayer.h"
#include "casualkit/engine/audio/SoundClip.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.FileAsset<SoundClip>(AssetKind::Sound, "SoundClip", {".wav", ".json"});
    // There is no asset kind of its own for mixers: they are sound assets read from ".json" files.
    registry.FileAsset<AudioMixer>(AssetKind::Sound, "AudioMixer", {".json"});
    registry.Add<AudioPlayer>();
}

}  // namespace ck
