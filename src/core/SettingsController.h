#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class GameManager;
class Text;
class Toggler;
template <class T>
class TypeBuilder;

/// The "Settings" popup: three switches for sound effects, music and vibration, kept in the settings
/// store under "SFX", "Music" and "Vibrate" (1 on, 0 off; on when never set), the version line, and
/// links to the terms of service and the privacy policy. The game behind the popup is paused through
/// the time scale while it is open (0 when enabled, 1 when disabled; the physics step is left alone).
class SettingsController : public Component {
public:
    // Designer fields: documented in Describe (SettingsController.cpp).
    Ref<Toggler> sfxToggle;
    Ref<Toggler> musicToggle;
    Ref<Toggler> vibrateToggle;
    Ref<Text> versionText;
    std::string tosLink;
    std::string ppLink;
    Ref<GameManager> gameManager;

    /// Stores the sound-effects switch (1 on, 0 off) and applies the sound settings.
    void ToggleSFX(int newVal);
    /// Stores the music switch (1 on, 0 off) and applies the sound settings.
    void ToggleMusic(int newVal);
    /// Stores the vibration switch (1 on, 0 off); read whenever the device is asked to vibrate.
    void ToggleVibrate(int newVal);
    /// Writes the settings store to storage, applies the sound settings, plays the button sound
    /// "test" and closes "Settings".
    void CloseSettings();
    /// Opens the terms-of-service page in the web browser.
    void OpenToS();
    /// Opens the privacy-policy page in the web browser.
    void OpenPrivacy();

    static void Describe(TypeBuilder<SettingsController>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    // While enabled, to the switches that were there when enabled.
    ScopedConnection m_sfx;
    ScopedConnection m_music;
    ScopedConnection m_vibrate;
};

}  // namespace ck
