#include "casualkit/data/AudioFile.h"

#include "casualkit/engine/audio/SoundClip.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void AudioFile::Describe(TypeBuilder<AudioFile>& type) {
    type.Base<BaseData>().Doc("One sound, played by id.");
    type.Field("audioClip", &AudioFile::audioClip);
    type.Field("isLooping", &AudioFile::isLooping).Doc("Starts over when it ends, until stopped. Default false.");
    type.Field("mixerGroup", &AudioFile::mixerGroup).Doc("Name or path of the mixer group it plays through.");
    type.Field("volume", &AudioFile::volume).Range(0, 1).Doc("0 silent to 1 full. Default 0.");
}

void AudioDatabase::Describe(TypeBuilder<AudioDatabase>& type) {
    type.Doc("The game's sounds.");
    DescribeData(type);
}

}  // namespace ck
