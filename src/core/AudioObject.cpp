/*
 * Turns one database record into a playing sound and remembers its player for later. Initialize
 * copies the record, adds a player component, picks its mixer group through RouteFor, sets it up
 * and starts it. Play and Stop then act on that player through aSource and do nothing when the
 * handle is empty, so Initialize has to come first.
 */
#include "casualkit/core/AudioObject.h"

#include "casualkit/core/AudioManager.h"
#include "casualkit/engine/audio/AudioMixer.h"
#include "casualkit/engine/audio/AudioPlayer.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

namespace ck {
namespace {

// The group a record plays through: the first that matches its name or path; else the mixer's top
// group. An empty name means "no group chosen" and takes the top group without a warning.
std::shared_ptr<const AudioMixerGroup> RouteFor(const AudioFile& file) {
    // Instance is null while the audio manager shuts down or when none is loaded; the sound then
    // gets no output group, and Initialize still starts it.
    const AudioManager* manager = AudioManager::Instance();
    const AudioMixer* mixer = manager ? manager->Mixer() : nullptr;
    if (mixer == nullptr) {
        return nullptr;
    }
    if (!file.mixerGroup.empty()) {
        auto matches = mixer->FindMatchingGroups(file.mixerGroup);
        if (!matches.empty()) {
            return matches.front();
        }
    }
    const std::vector<const AudioMixerGroup*> groups = mixer->Groups();
    if (groups.empty()) {
        Log::Warning("Audio ID {0}: the mixer {1} has no groups; playing straight out", file.id,
                     mixer->Name());
        return nullptr;
    }
    // Groups gives raw pointers while this function returns a shared one, so the top group is
    // looked up again by its path.
    auto master = mixer->FindMatchingGroups(groups.front()->Path());
    if (!file.mixerGroup.empty()) {
        Log::Warning("Audio ID {0}: no mixer group {1}; playing through {2}", file.id, file.mixerGroup,
                     groups.front()->Name());
    }
    return master.empty() ? nullptr : master.front();
}

}  // namespace

void AudioObject::Initialize(const AudioFile* fileToLoad) {
    if (fileToLoad == nullptr) {
        Log::Error("NO file to load! AudioFile may not be in DB ");
        return;
    }
    // Copied, so TrackId does not depend on how long the database's record lives.
    aFile = *fileToLoad;
    AudioPlayer& player = GetObject().AddComponent<AudioPlayer>();
    aSource = &player;
    player.clip = aFile.audioClip;
    player.outputGroup = RouteFor(aFile);
    player.volume = aFile.volume;
    player.loop = aFile.isLooping;
    // Started last, once clip, route, volume and looping are in place.
    player.Play();
}

void AudioObject::Play() {
    if (AudioPlayer* player = aSource.Get()) {
        player->Play();
    }
}

void AudioObject::Stop() {
    if (AudioPlayer* player = aSource.Get()) {
        player->Stop();
    }
}

void AudioObject::Describe(TypeBuilder<AudioObject>& type) {
    type.Doc("Wraps the player of one sound id.");
    type.Field("aSource", &AudioObject::aSource).Doc("The player made for this sound.");
    type.Field("aFile", &AudioObject::aFile).Doc("The record it plays (a copy of the database's).");
    type.Operation("Play", &AudioObject::Play);
    type.Operation("Stop", &AudioObject::Stop);
}

}  // namespace ck
