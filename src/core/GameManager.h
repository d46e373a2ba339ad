#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/core/MessagePopupData.h"
#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ck {

class AppVersionData;
class Button;
class CheatManager;
class IconDatabase;
class LevelManager;
class Sprite;

/// Answer to the rating popup, kept in the "rateState" save file.
enum class RateState : std::int32_t { Rated = 0, Later = 1, Never = 2 };

/// Outcome of the network and version check, shown by the no-connection popup.
enum class AppState : std::int32_t { Valid = 0, NoNet = 1, Outdated = 2 };

/// The top manager: runs the start-up sequence, resolves each game once (win or loss) with its
/// popups, banking and time-scale reset, drives the device back key through a stack of back buttons,
/// paces the rating popup and shows message popups.
class GameManager : public BaseManager<GameManager> {
public:
    /// The answer of a network time request: an empty `error` means success.
    using OnTimeRetrieved =
        std::function<void(const std::string& error, std::chrono::system_clock::time_point time)>;

    // Designer fields: documented in Describe (GameManager.cpp).
    bool dontContactServer = false;
    bool loadFromGameScene = false;
    float ratingCooldownVal = 90;
    std::shared_ptr<IconDatabase> iconDB;
    std::shared_ptr<AppVersionData> appVersion;
    std::vector<Ref<SceneObject>> managerObjs;
    std::vector<Ref<Button>> backButtons;
    /// The first scene after boot has finished loading; until then the back key is ignored.
    bool gameLoaded = false;
    /// The player rated the app or asked never to be asked again.
    bool hasRated = false;
    /// The result of the last resolved game.
    bool isWinResult = false;
    /// The current game has been resolved; further resolutions are ignored.
    bool hasResolved = false;
    /// Seconds since the rating popup was last shown.
    float currRateCooldown = 0;
    /// The engine's fixed physics step at creation; the reference for time-scale changes.
    float gameFixedDeltaTime = 0.02f;
    /// Address of the time source: the "services" section's timeServer, taken at creation; empty
    /// when none is configured.
    std::string timeServer;
    /// Universal time at start-up, replaced by the network time when it arrives.
    std::chrono::system_clock::time_point serverTimeStart;
    /// The outcome of the network and version check. Default Valid.
    AppState currAppState = AppState::Valid;
    /// The message popup to show next.
    MessagePopupData popupData;
    Ref<CheatManager> cheatManager;
    Ref<LevelManager> levelManager;

    /// The app-store link of this app, built at start-up.
    static inline std::string googleGameLink;
    /// Raised with false when a game is resolved.
    static inline ManagerEvent<bool> OnTimerSetActive{"GameManager.OnTimerSetActive"};
    /// Raised when a game is resolved, after the level manager's own game-end event.
    static inline ManagerEvent<bool> OnGameEnd{"GameManager.OnGameEnd"};

    bool HasRated() const { return hasRated; }
    void SetHasRated(bool rated) { hasRated = rated; }
    bool IsWinResult() const { return isWinResult; }
    bool LoadFromGame() const { return loadFromGameScene; }
    bool GameLoaded() const { return gameLoaded; }
    bool GameHasResolved() const { return hasResolved; }
    const MessagePopupData& PopupData() const { return popupData; }
    std::chrono::system_clock::time_point ServerTimeStart() const { return serverTimeStart; }
    /// serverTimeStart plus the real (unscaled) seconds since the app started.
    std::chrono::system_clock::time_point CurrTime() const;
    AppState CurrAppState() const { return currAppState; }
    /// The version record's bundleId when it is set and not empty; otherwise "0".
    std::string AppVersion() const;
    static bool DontContactServer();

    /// The start-up sequence: load-done calls to the managers, rating state, sound settings, then the
    /// current level's scene.
    void StartSequence();
    /// The boot's network check: without server contact, "LoadingScreen" at once; otherwise the
    /// network time, then the version check; either failure opens "NoConnectionPopup". Every
    /// request has the settings' time-outs, so a silent server fails instead of holding the boot.
    void CheckTime();
    /// Fetches the network time from timeServer and reports it through `result` (skipped when
    /// empty): at once with "No time server set" when there is none, otherwise on a later frame.
    void NetworkTime(OnTimeRetrieved result);
    /// Ends the current game once: events, banking on a win, the end popup after `sceneDelay` game
    /// seconds, time scale back to 1. Ignored until ResetResolve once a game has been resolved.
    void ResolveGame(bool isWin, float sceneDelay = 0);
    /// Resolves after `delay` game seconds.
    void DelayedResolve(float delay, bool isWin);
    void ResetResolve() { hasResolved = false; }
    /// Sets the time scale, and the fixed step to the creation-time step scaled the same.
    static void ChangeTimeScale(float newTimeScale);
    /// Vibrates once unless the player switched vibration off ("Vibrate" setting 0).
    static void VibrateDevice();
    /// Applies the sound settings ("SFX", "Music") to the mixer.
    static void ApplyPlayerSettings();
    /// Opens the rating popup when the cooldown allows it, or at any time while the cheat manager's
    /// ignoreRatingCooldown is set.
    void ShowRatePopup();
    /// Stores a message and opens "MessagePopup".
    void SetMsgPopup(std::string header, std::string content, std::string iconId = "default");
    /// The icon of that id; the "wipIcon" placeholder (and an error) when there is none.
    std::shared_ptr<const Sprite> GetIcon(const std::string& iconId) const;
    void AddBackButton(Button& button);
    /// Pops the top of the back-button stack.
    void RemoveBackButton();
    /// Removes the newest entry of `button` from the back-button stack, wherever it is; the entries of
    /// other popups stay.
    void RemoveBackButton(const Button& button);
    Button* GetLastBackBtn() const;
    void SetGameLoaded(bool isGameLoaded) { gameLoaded = isGameLoaded; }

    static void Describe(TypeBuilder<GameManager>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;

private:
    Routine GetNetworkTimeCR(OnTimeRetrieved res);
    Routine CheckVersionCR();
    void TimeRetrieved(const std::string& error, std::chrono::system_clock::time_point time);
    void VersionRetrieved(const std::string& data, bool success);
    static void OpenScene(const std::string& sceneName, bool isPopup);
    Routine DelayedPopupCR(float delay, std::string sceneName);
    Routine DelayedResolveCR(float delay, bool isWin);
};

}  // namespace ck
