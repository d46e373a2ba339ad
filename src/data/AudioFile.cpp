/*
 * Describes a sound record and the database of sounds, covering the clip and how it is played:
 * looping, mixer group and volume.
 */
#include "casualkit/data/AudioFile.h"

#include "casualkit/engine/audio/SoundClip.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void AudioFile::Describe(TypeBuilder<AudioFile>& type) {
    type.Base<BaseData>().Doc("One sound, played by id.");
    type.Field("audioClip", &AudioFile::audioClip).Doc("The sound data. Default none.");
    type.Field("isLooping", &AudioFile::isLooping)
        .Doc("Whether the sound starts over when it ends, until stopped. Default false.");
    type.Field("mixerGroup", &AudioFile::mixerGroup)
        .Doc(
            "Name (or path) of the mixer group the sound plays through; a name that matches no group plays "
            "through the master group, with a warning.");
    // Because the default is 0, a record that leaves the volume out is silent; an audible sound
    // has to set it.
    type.Field("volume", &AudioFile::volume)
        .Range(0, 1)
        .Doc("Volume from 0 (silent) to 1 (full). Default 0.");
}

void AudioDatabase::Describe(TypeBuilder<AudioDatabase>& type) {
    type.Doc("The game's sounds.");
    DescribeData(type);
}

}  // namespace ck
