/*
 * Runs the settings popup: it stops game time, shows the stored preferences on the switches and
 * records what the player changes. Enabling connects each switch's event to its handler; disabling
 * drops those connections and lets time run again. Starting fills the switches, the version line
 * and the page addresses from the settings store, the game manager and the build's web pages. The
 * handlers put a new value in the store at once, while closing the popup is what flushes the
 * store.
 */
#include "casualkit/core/SettingsController.h"

#include "casualkit/behaviours/Toggler.h"
#include "casualkit/core/AudioManager.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/core/WebPages.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/SettingsStore.h"

namespace ck {

void SettingsController::OnEnable() {
    // Only the time scale: the physics step stays as it is, unlike GameManager::ChangeTimeScale.
    Time::SetTimeScale(0);
    // Each switch is optional, so a popup without one simply leaves that connection empty. Keeping
    // the connection in a member lets OnDisable end it.
    if (Toggler* toggle = sfxToggle.Get()) {
        m_sfx = toggle->OnToggleInt.Connect(this, &SettingsController::ToggleSFX);
    }
    if (Toggler* toggle = musicToggle.Get()) {
        m_music = toggle->OnToggleInt.Connect(this, &SettingsController::ToggleMusic);
    }
    if (Toggler* toggle = vibrateToggle.Get()) {
        m_vibrate = toggle->OnToggleInt.Connect(this, &SettingsController::ToggleVibrate);
    }
}

void SettingsController::OnDisable() {
    // Time returns to a fixed 1, not to a scale remembered from OnEnable.
    Time::SetTimeScale(1);
    // A switch unloaded with the popup before this runs took its event with it: nothing to remove.
    m_sfx.Release();
    m_music.Release();
    m_vibrate.Release();
}

void SettingsController::OnStart() {
    gameManager = GameManager::Instance();
    const SettingsStore& settings = GetEngine().Settings();
    if (Toggler* toggle = sfxToggle.Get()) {
        // The key must match the one ToggleSFX writes, or the switch would not show the player's
        // last choice.
        toggle->SetState(settings.GetInt("SFX", 1));
    }
    if (Toggler* toggle = musicToggle.Get()) {
        toggle->SetState(settings.GetInt("Music", 1));
    }
    if (Toggler* toggle = vibrateToggle.Get()) {
        toggle->SetState(settings.GetInt("Vibrate", 1));
    }
    if (Text* version = versionText.Get()) {
        const GameManager* game = gameManager.Get();
        // An app version of 12 shows as "1.0.12"; without a game manager the line reads "1.0.0".
        version->SetText("1.0." + (game != nullptr ? game->AppVersion() : std::string("0")));
    }
    // An address set by the designer wins over the build's. When both are empty the field stays
    // empty, and OpenToS passes it on like that.
    if (tosLink.empty()) {
        tosLink = WebPages::Current().tosLink;
    }
    if (ppLink.empty()) {
        ppLink = WebPages::Current().ppLink;
    }
}

void SettingsController::ToggleSFX(int newVal) {
    // Stored before applying, because ApplyPlayerSettings is not handed the new value.
    GetEngine().Settings().SetInt("SFX", newVal);
    GameManager::ApplyPlayerSettings();
}

void SettingsController::ToggleMusic(int newVal) {
    GetEngine().Settings().SetInt("Music", newVal);
    GameManager::ApplyPlayerSettings();
}

void SettingsController::ToggleVibrate(int newVal) {
    GetEngine().Settings().SetInt("Vibrate", newVal);
}

void SettingsController::CloseSettings() {
    // The toggle handlers only set values, so this is where the popup asks for them to be written
    // out.
    GetEngine().Settings().Flush();
    GameManager::ApplyPlayerSettings();
    AudioManager::ButtonSFX("test");
    // Without a scene controller the popup stays open, though the settings have already been
    // flushed and applied.
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->CloseSceneAsync("Settings");
    }
}

void SettingsController::OpenToS() {
    Device::OpenUrl(tosLink);
}

void SettingsController::OpenPrivacy() {
    Device::OpenUrl(ppLink);
}

void SettingsController::Describe(TypeBuilder<SettingsController>& type) {
    type.Doc("The settings popup: sound, music and vibration switches, version line, legal pages.");
    type.Field("sfxToggle", &SettingsController::sfxToggle)
        .Doc("Switch for the sound effects (\"SFX\"). Optional.");
    type.Field("musicToggle", &SettingsController::musicToggle)
        .Doc("Switch for the music (\"Music\"). Optional.");
    type.Field("vibrateToggle", &SettingsController::vibrateToggle)
        .Doc("Switch for vibration (\"Vibrate\"). Optional.");
    type.Field("versionText", &SettingsController::versionText)
        .Doc("Shows \"1.0.\" followed by the app's version. Optional.");
    type.Field("tosLink", &SettingsController::tosLink)
        .Doc("Address of the terms-of-service page; empty takes the build's (settings.json \"webPages\").");
    type.Field("ppLink", &SettingsController::ppLink)
        .Doc("Address of the privacy-policy page; empty takes the build's (settings.json \"webPages\").");
    // OnStart overwrites this field, so a value set in the data does not last.
    type.Field("gameManager", &SettingsController::gameManager).Doc("Taken when first started.");
    type.Operation("ToggleSFX", &SettingsController::ToggleSFX);
    type.Operation("ToggleMusic", &SettingsController::ToggleMusic);
    type.Operation("ToggleVibrate", &SettingsController::ToggleVibrate);
    type.Operation("CloseSettings", &SettingsController::CloseSettings);
    type.Operation("OpenToS", &SettingsController::OpenToS);
    type.Operation("OpenPrivacy", &SettingsController::OpenPrivacy);
}

}  // namespace ck
