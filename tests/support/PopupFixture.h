#pragma once

#include "casualkit/core/AudioManager.h"
#include "casualkit/core/AudioObject.h"
#include "casualkit/data/AudioFile.h"
#include "casualkit/engine/audio/AudioMixer.h"
#include "casualkit/engine/scene/Scene.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/AppLauncher.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/Permissions.h"
#include "support/ManagerFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ck::test {

/// The manager boot scene of ManagerTest plus an audio manager (sounds "test" and "BGM", a mixer
/// exposing "sfxVol" and "musicVol"), and popup scenes that tests fill: Popup(name, build) registers
/// a scene whose builder runs `build` on a root object named after the scene. Every scene the menus
/// open by name is registered empty unless a test fills it. Device, permission and launcher records
/// start empty.
class PopupTest : public ManagerTest {
protected:
    PopupTest() {
        Device::Reset();
        Permissions::Reset();
        AppLauncher::Reset();
        for (const char* name : {"Settings", "RatingPopup", "MessagePopup", "NoConnectionPopup", "ExitPopup",
                                 "LevelSelect", "Restart", "_PersistentScene", "ItemUnlockPopup"}) {
            RegisterEmptyScene(name);
        }
        mixer = AudioMixer::Create("Mixer");
        mixer->ExposeParameter("sfxVol", mixer->AddGroup("SFX"));
        mixer->ExposeParameter("musicVol", mixer->AddGroup("Music"));
        auto sounds = std::make_shared<AudioDatabase>();
        for (const char* id : {"test", "BGM"}) {
            AudioFile sound;
            sound.id = id;
            sounds->data.push_back(sound);
        }
        audio = &Child("AudioManager").AddComponent<AudioManager>();
        audio->audioDatabase = sounds;
        audio->mixer = mixer;
    }
    ~PopupTest() override {
        Device::Reset();
        Permissions::Reset();
        AppLauncher::Reset();
    }

    /// Registers scene `name`; loading it makes a root object of that name and runs `build` on it.
    void Popup(const std::string& name, std::function<void(SceneObject&)> build) {
        engine->Scenes().Register(name, [name, build](Engine& e, Scene& scene) {
            build(e.CreateObject(name, &scene));
            return true;
        });
    }
    /// Opens a popup through the scene controller and runs until its components have started: the
    /// load completes at the end of the second frame, first starts run in the third.
    void OpenPopup(const std::string& name) {
        scenes->OpenSceneAsync(name, true);
        engine->RunFrames(3);
    }
    bool Loaded(const std::string& name) const { return engine->Scenes().IsLoaded(name); }
    /// The ids the audio manager has played, in the order first played.
    std::vector<std::string> Played() const {
        std::vector<std::string> ids;
        for (const Ref<AudioObject>& sound : audio->audioObjects) {
            if (sound) {
                ids.push_back(sound->TrackId());
            }
        }
        return ids;
    }
    bool HasPlayed(const std::string& id) const {
        const std::vector<std::string> ids = Played();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    AudioManager* audio = nullptr;
    std::shared_ptr<AudioMixer> mixer;
};

}  // namespace ck::test
