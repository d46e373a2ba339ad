/*
 * Checks that the audio manager turns a sound id into a player set up from its database record.
 * The fixture builds a small mixer and four sounds, and the tests play, stop and mute them by id,
 * then look at the resulting players. Each id keeps one player, which is reused when the id is
 * played again. The error paths are checked through captured log entries as well as through what
 * was left uncreated.
 */
#include "casualkit/core/AudioManager.h"
#include "casualkit/core/AudioObject.h"
#include "casualkit/data/AudioFile.h"
#include "casualkit/engine/audio/AudioMixer.h"
#include "casualkit/engine/audio/AudioPlayer.h"
#include "casualkit/engine/audio/SoundClip.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace ck {
namespace {

// The clip is named from file.id because id has already been moved from by then. The length is in
// seconds, and the default of 2 is what the playback times in the tests rely on.
AudioFile Sound(std::string id, std::string group, float volume, bool loop = false, float length = 2) {
    AudioFile file;
    file.id = std::move(id);
    file.audioClip = std::make_shared<SoundClip>(file.id, length);
    file.mixerGroup = std::move(group);
    file.volume = volume;
    file.isLooping = loop;
    return file;
}

// A boot-scene object with the audio manager, a mixer Master / SFX / Music exposing "sfxVol" and
// "musicVol", and four sounds.
class AudioManagerTest : public test::EngineTest {
protected:
    AudioManagerTest() {
        mixer = AudioMixer::Create("Main");
        const AudioMixerGroup& master = mixer->AddGroup("Master");
        mixer->ExposeParameter("sfxVol", mixer->AddGroup("SFX", &master));
        mixer->ExposeParameter("musicVol", mixer->AddGroup("Music", &master));
        auto sounds = std::make_shared<AudioDatabase>();
        // The records name their groups in different ways: a bare name, a full path, a name that
        // matches no group, and an empty name. The first two must resolve to the groups added
        // above, the others fall back to Master.
        sounds->data = {Sound("hit", "SFX", 0.5f), Sound("BGM", "Master/Music", 0.8f, true),
                        Sound("odd", "Nowhere", 1), Sound("plain", "", 1)};
        manager = &engine->CreateObject("Audio").AddComponent<AudioManager>();
        manager->mixer = mixer;
        manager->audioDatabase = sounds;
    }

    // Gives null for an id that has no audio object yet, so tests can use it to tell whether a
    // sound was ever played. Empty entries in the list are skipped.
    AudioPlayer* PlayerOf(std::string_view id) const {
        for (const Ref<AudioObject>& entry : manager->audioObjects) {
            if (entry && entry->TrackId() == id) {
                return entry->aSource.Get();
            }
        }
        return nullptr;
    }

    std::shared_ptr<AudioMixer> mixer;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, PlayingAnIdAgainRestartsItsOnePlayer) {
    manager->PlayAudio("hit");
    AudioPlayer* player = PlayerOf("hit");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    engine->RunSeconds(0.5);
    EXPECT_GT(player->PlaybackTime(), 0.4f);

    manager->PlayAudio("hit");
    // The second play adds neither a list entry nor a player component. The same player has jumped
    // back from about 0.5 s to the start, which the limit of 0.05 s shows without needing an exact
    // time.
    EXPECT_EQ(manager->audioObjects.size(), 1u);
    EXPECT_EQ(PlayerOf("hit"), player);
    EXPECT_LT(player->PlaybackTime(), 0.05f);
    EXPECT_EQ(manager->GetObject().GetComponents<AudioPlayer>().size(), 1u);
}

TEST_F(AudioManagerTest, APlayerTakesTheRecordsSettings) {
    manager->PlayAudio("BGM");
    manager->PlayAudio("hit");
    const AudioPlayer* music = PlayerOf("BGM");
    const AudioPlayer* hit = PlayerOf("hit");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    ASSERT_NE(music->outputGroup, nullptr);
    EXPECT_EQ(music->outputGroup->Path(), "Master/Music");
    EXPECT_FALSE(hit->loop);
    EXPECT_EQ(hit->outputGroup->Path(), "Master/SFX");
    EXPECT_EQ(manager->audioObjects[0]->TrackId(), "BGM");  // in the order first played
    EXPECT_EQ(manager->audioObjects[1]->TrackId(), "hit");

    // Three seconds outlast the 2 s clips, so the one-shot has ended by itself while the looping
    // music still plays until it is stopped.
    engine->RunSeconds(3);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(hit->IsPlaying());
    manager->StopAudio("BGM");
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioManagerTest, AGroupThatMatchesNothingPlaysThroughTheMasterGroup) {
    LogCapture log;
    manager->PlayAudio("odd");
    ASSERT_NE(PlayerOf("odd"), nullptr);
    ASSERT_NE(PlayerOf("odd")->outputGroup, nullptr);
    EXPECT_EQ(PlayerOf("odd")->outputGroup->Path(), "Master");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Audio ID odd: no mixer group Nowhere; playing through Master"));

    // Drops the warning from the first sound, so the empty log below speaks for the second one
    // alone.
    log.Clear();
    manager->PlayAudio("plain");  // no group chosen: the master group, nothing to warn about
    EXPECT_EQ(PlayerOf("plain")->outputGroup->Path(), "Master");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioManagerTest, AnUnknownIdLogsBothMessagesAndPlaysNothing) {
    LogCapture log;
    manager->PlayAudio("missing");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot find missing"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Audio ID missing not found"));
    // Exactly two entries are expected, and the failed lookup must leave no half-made audio object
    // or player on the manager.
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(manager->audioObjects.empty());
    EXPECT_TRUE(manager->GetObject().GetComponents<AudioPlayer>().empty());
}

TEST_F(AudioManagerTest, StoppingAnIdNeverPlayedDoesNothing) {
    LogCapture log;
    manager->StopAudio("drag");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(manager->audioObjects.empty());
}

TEST_F(AudioManagerTest, ToggleMixVolumeSwitchesAChannelFullyOnOrOff) {
    manager->ToggleMixVolume("musicVol", 0);
    // Off is -80 and on is 0, and switching one channel leaves the other at its value.
    EXPECT_EQ(mixer->GetFloat("musicVol"), -80.f);
    EXPECT_EQ(mixer->GetFloat("sfxVol"), 0.f);
    manager->ToggleMixVolume("musicVol", 1);
    EXPECT_EQ(mixer->GetFloat("musicVol"), 0.f);
    manager->ToggleMixVolume("sfxVol", 0);
    manager->PlayAudio("hit");
    // A gain worked out from -80 dB would be 0.0001, or 0.00005 after the record's volume of 0.5.
    // This comparison with 0 is too strict to accept that, so the lowest setting has to come out
    // as full silence.
    EXPECT_FLOAT_EQ(PlayerOf("hit")->EffectiveVolume(), 0.f);
}

TEST_F(AudioManagerTest, ButtonSfxGoesThroughTheInstance) {
    // The call is static and gets no manager, so it must find the one the fixture added.
    AudioManager::ButtonSFX("hit");
    EXPECT_NE(PlayerOf("hit"), nullptr);
}

TEST_F(AudioManagerTest, InitializeWithoutARecordIsAnError) {
    LogCapture log;
    AudioObject& object = manager->GetObject().AddComponent<AudioObject>();
    // A null record is reported instead of being read, and the object is left without a player.
    object.Initialize(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "NO file to load! AudioFile may not be in DB "));
    EXPECT_FALSE(object.aSource);
}

}  // namespace
}  // namespace ck
