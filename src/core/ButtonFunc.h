#pragma once

#include "casualkit/engine/scene/Component.h"
#include "casualkit/services/Fwd.h"

#include <string>

namespace ck {

template <class T>
class TypeBuilder;

/// The operations that menu buttons call through their wired click lists: open and close scenes,
/// start, continue, advance or leave a level, play a sound, ask for the rating popup, open the app
/// store, quit. Every operation acts on the managers' instances and does nothing when the manager it
/// needs is absent. The component has no fields; put one on any object a button can reach.
class ButtonFunc : public Component {
public:
    /// Opens `sceneName` as the main scene (everything else but the managers unloads).
    void OpenScene(std::string sceneName);
    /// "RatingPopup" asks the game manager, which opens it only when its cooldown allows; any other
    /// name opens as a popup over what is loaded.
    void OpenPopup(std::string sceneName);
    /// Closes a loaded scene by name.
    void CloseScene(std::string sceneName);
    /// Opens "ItemUnlockPopup" as a popup when the item-unlock manager has a target and points
    /// earned in play to apply.
    void OpenUnlockIfAble();
    /// Opens "Continue" as a popup after `delay` game seconds.
    void DelayedOpenLose(float delay);
    /// Clears the resolved game, then opens the current level's scene.
    void OpenLevel();
    /// Starts the interstitial cooldown clock of the ad manager, then the game (the level manager's
    /// game start).
    void StartLevel();
    /// Leaves the game (the level manager's game exit).
    void ExitGame();
    /// Asks the ad manager for an interstitial (shown when its cooldown allows), then advances to
    /// the next level (saved) and opens it.
    void OpenNextLevel();
    /// Advances to the next level (saved) without opening anything.
    void UpdateLevel();
    /// Opens "LevelSelect" as the main scene; in endless mode the current level's scene instead.
    void OpenLevelSelect();
    /// Resets the score to 0.
    void ResetScore();
    /// Plays the sound of that id.
    void PlayTrack(std::string id);
    /// Opens the scene "Restart", which reboots the game.
    void Reconnect();
    /// Asks for the permission to read external storage when it has not been granted.
    void RequestPermission();
    /// Opens this app's page in the app store.
    void OpenAppStore();
    /// Marks whether a new unlockable is waiting (the item-unlock manager's flag, kept in the
    /// settings store).
    void SetNewUnlock(bool newUnlockable);
    /// Logs the player in to the social network. The social login is not in the game yet, so this
    /// does nothing.
    void FacebookLogin();
    /// Plays the button sound "test" and quits the app.
    void ExitApp();
    /// Shows an ad of that format, the cooldown ignored; the error "Ad Empty" when the ad manager
    /// has no placement id for it. A rewarded ad shown here rewards no one.
    void PlayAd(AdFormat adId);

    /// The permission RequestPermission asks for.
    static constexpr const char* kStoragePermission = "android.permission.READ_EXTERNAL_STORAGE";

    static void Describe(TypeBuilder<ButtonFunc>& type);
};

}  // namespace ck
