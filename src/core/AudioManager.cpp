/*
 * Keeps one player component per sound id and sets volume parameters on the mixer. A play request
 * checks the database first, then restarts the player FindObject returns or adds a new one, which
 * starts itself and joins the audioObjects list. Stopping searches the same list and creates
 * nothing. The list holds handles, so a player that is gone is passed over and the next play makes
 * another.
 */
#include "casualkit/core/AudioManager.h"

#include "casualkit/core/AudioObject.h"
#include "casualkit/data/AudioFile.h"
#include "casualkit/engine/audio/AudioMixer.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"

namespace ck {

void AudioManager::PlayAudio(std::string_view id) {
    const AudioFile* record = audioDatabase ? audioDatabase->GetFile(id) : nullptr;
    if (record == nullptr) {
        Log::Error("Audio ID {0} not found", id);
        return;
    }
    if (AudioObject* existing = FindObject(id)) {
        existing->Play();
        return;
    }
    AudioObject& made = GetObject().AddComponent<AudioObject>();
    made.Initialize(record);
    // Later plays find this entry through the id that Initialize copied from the record; without
    // it each play would add another player.
    audioObjects.emplace_back(&made);
}

void AudioManager::StopAudio(std::string_view id) {
    if (AudioObject* existing = FindObject(id)) {
        existing->Stop();
    }
}

void AudioManager::ToggleMixVolume(std::string_view mixName, int volState) {
    if (!mixer) {
        Log::Warning("AudioManager: no mixer to set {0} on", mixName);
        return;
    }
    // Every state other than 0 counts as on: 1 and -1 both give 0 dB, 0 gives -80 dB.
    mixer->SetFloat(mixName, volState != 0 ? kOnDecibels : kOffDecibels);
}

void AudioManager::ButtonSFX(std::string_view sfxId) {
    if (AudioManager* manager = Instance()) {
        manager->PlayAudio(sfxId);
    }
}

AudioObject* AudioManager::FindObject(std::string_view id) const {
    for (const Ref<AudioObject>& entry : audioObjects) {
        AudioObject* object = entry.Get();
        // The null test has to precede TrackId, because a handle whose player is gone yields null.
        if (object != nullptr && object->TrackId() == id) {
            return object;
        }
    }
    return nullptr;
}

void AudioManager::Describe(TypeBuilder<AudioManager>& type) {
    type.Doc("Plays and stops sounds by id, one player per id, and switches the effects and music channels.");
    type.Field("audioDatabase", &AudioManager::audioDatabase).Doc("The sounds.");
    type.Field("audioObjects", &AudioManager::audioObjects)
        .Doc("One entry per sound id played so far, in the order first played.");
    type.Field("mixer", &AudioManager::mixer)
        .Doc(
            "The game's mixer, with the exposed volume parameters \"sfxVol\" and \"musicVol\" (decibels) and "
            "the groups the records name.");
    type.Operation("PlayAudio", &AudioManager::PlayAudio);
    type.Operation("StopAudio", &AudioManager::StopAudio);
}

}  // namespace ck
