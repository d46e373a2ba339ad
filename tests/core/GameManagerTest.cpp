/*
 * Runs the game manager together with the scene controller and the level manager: start sequence,
 * game result, time scale, back key, rating cooldown and loading screen. The fixture registers
 * empty scenes under the names the managers ask for, so a test can follow the flow by which scenes
 * are open or loaded. A requested popup counts as open at once, but needs some frames before it is
 * loaded and can be closed. Tests move time on with Frame, RunFrames and RunSeconds, and record
 * events through scoped connections.
 */
#include "casualkit/core/CheatManager.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/SettingsStore.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

constexpr float kFrame = 1.f / 60;

// A boot scene built in code: the game manager with the scene controller and the level manager
// below it, and empty popup scenes registered by name.
class GameManagerTest : public test::EngineTest {
protected:
    GameManagerTest() {
        for (const char* name : {"WinScene", "Continue", "ExitPopup", "RatingPopup", "MessagePopup",
                                 "GameScene", "GameMainMenu", "Level1"}) {
            // The callback outlives the loop, so it captures name by value; the pointer stays
            // valid because it refers to a string literal.
            engine->Scenes().Register(name, [name](Engine& e, Scene& scene) {
                e.CreateObject(std::string(name) + "Root", &scene);
                return true;
            });
        }
        // Set before the first frame, so that the start sequence already runs with this folder.
        SaveManager::SetGameFolder(CK_SOURCE_DIR "/game");
        Scene& boot = engine->Scenes().Create("_PersistentScene");
        SceneObject& root = engine->CreateObject("GameManager", &boot);
        SceneObject& controllerObject = engine->CreateObject("SceneController", &boot);
        controllerObject.GetTransform().SetParent(&root.GetTransform());
        scenes = &controllerObject.AddComponent<SceneController>();
        SceneObject& levelObject = engine->CreateObject("LevelManager", &boot);
        levelObject.GetTransform().SetParent(&root.GetTransform());
        levels = &levelObject.AddComponent<LevelManager>();
        levels->isEndless = true;  // every game in "GameScene"
        // Added last, when both managers it works with already sit below the root.
        game = &root.AddComponent<GameManager>();
        engine->Frame(kFrame);  // starts: the game manager runs its start sequence
        engine->RunFrames(2, kFrame);
    }

    bool Loaded(const char* name) const { return engine->Scenes().IsLoaded(name); }

    GameManager* game = nullptr;
    SceneController* scenes = nullptr;
    LevelManager* levels = nullptr;
};

TEST_F(GameManagerTest, StartSequenceOpensTheCurrentLevelAndKeepsTheManagers) {
    EXPECT_TRUE(Loaded("GameScene"));
    EXPECT_EQ(scenes->CurrScene(), "GameScene");
    EXPECT_TRUE(game->GetObject().GetScene().IsPersistent());
    EXPECT_EQ(GameManager::googleGameLink, "market://details?id=" + std::string("com.casualkit.sample"));
    // The cooldown begins full, which is why the first rating popup of a session opens without a
    // wait.
    EXPECT_GE(game->currRateCooldown, game->ratingCooldownVal);  // set at start, grown by a few frames
}

TEST_F(GameManagerTest, ResolveGameHappensOncePerGame) {
    std::vector<std::string> events;
    const ScopedConnection a = LevelManager::OnGameEnd.Connect(
        [&](bool win) { events.push_back(win ? "level win" : "level loss"); });
    const ScopedConnection b =
        GameManager::OnGameEnd.Connect([&](bool win) { events.push_back(win ? "game win" : "game loss"); });
    const ScopedConnection c = GameManager::OnTimerSetActive.Connect(
        [&](bool on) { events.push_back(on ? "timer on" : "timer off"); });
    game->ResolveGame(true, 0);
    // The opposite result must be ignored until ResetResolve(); otherwise a loss would follow in
    // events and IsWinResult() would turn false.
    game->ResolveGame(false, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"level win", "game win", "timer off"}));
    EXPECT_TRUE(game->IsWinResult());
    EXPECT_FALSE(levels->GameStarted());
    engine->RunFrames(3, kFrame);
    EXPECT_TRUE(Loaded("WinScene"));
    EXPECT_FALSE(Loaded("Continue"));

    // Makes the manager ready for another result. The first game left its events at indexes 0 to
    // 2, so the new loss begins at index 3.
    game->ResetResolve();
    game->ResolveGame(false, 0);
    EXPECT_EQ(events.back(), "timer off");
    EXPECT_EQ(events[3], "level loss");
}

TEST_F(GameManagerTest, TheWinPopupWaitsItsDelayWhileEverythingElseHappensAtOnce) {
    // The game ends at half speed. Resolving it must bring back scale 1 and step 0.02 at once,
    // without waiting for the popup's two seconds.
    GameManager::ChangeTimeScale(0.5f);
    game->ResolveGame(true, 2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.02f);
    // 1.9 s falls short of the delay of 2 s; the further 0.2 s makes 2.1 s and passes it.
    engine->RunSeconds(1.9);
    EXPECT_FALSE(scenes->IsSceneOpen("WinScene"));
    engine->RunSeconds(0.2);
    EXPECT_TRUE(scenes->IsSceneOpen("WinScene"));
}

TEST_F(GameManagerTest, ALossWithoutTheLosePopupStillRaisesBothEvents) {
    // Turns off only the scene that follows a loss; the level's event and the game's event still
    // count one each, so raised reaches 2.
    levels->openLoseSceneOnEnd = false;
    int raised = 0;
    const ScopedConnection a = LevelManager::OnGameEnd.Connect([&](bool) { ++raised; });
    const ScopedConnection b = GameManager::OnGameEnd.Connect([&](bool) { ++raised; });
    game->ResolveGame(false, 0);
    engine->RunFrames(3, kFrame);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(scenes->IsSceneOpen("Continue"));
}

TEST_F(GameManagerTest, ChangeTimeScaleScalesTheCreationTimeStep) {
    // The step becomes 0.02 * 0.5 = 0.01. It is computed from the original step and not the
    // current one, so changes don't add up: a later scale of 1 gives 0.02 again.
    GameManager::ChangeTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.01f);
    // The time scale is static state, so it is put back before the test ends.
    GameManager::ChangeTimeScale(1);
}

TEST_F(GameManagerTest, BackKey) {
    SceneObject& first = engine->CreateObject("First", &game->GetObject().GetScene());
    auto& lower = first.AddComponent<Button>();
    SceneObject& second = engine->CreateObject("Second", &game->GetObject().GetScene());
    auto& top = second.AddComponent<Button>();
    int lowerClicks = 0;
    int topClicks = 0;
    lower.onClick.AddListener([&] { ++lowerClicks; });
    top.onClick.AddListener([&] { ++topClicks; });
    // One full stroke: a single frame sees the key down, and the three after the release give a
    // requested popup time to load.
    const auto pressBack = [&] {
        InputSystem::Current()->KeyDown(KeyCode::Escape);
        engine->Frame(kFrame);
        InputSystem::Current()->KeyUp(KeyCode::Escape);
        engine->RunFrames(3, kFrame);
    };

    // Before the first scene has loaded the key is ignored.
    pressBack();
    EXPECT_FALSE(scenes->IsSceneOpen("ExitPopup"));
    // The fixture's start sequence leaves this flag false; here it is set by hand in place of
    // running the loading screen.
    game->SetGameLoaded(true);

    // Empty stack: the exit popup, once.
    LogCapture log;
    pressBack();
    EXPECT_TRUE(scenes->IsSceneOpen("ExitPopup"));
    pressBack();
    // A second request for an open popup would log an "already active" warning, so a count of 0
    // shows that none was made.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // The top of the stack is clicked; a disabled or non-interactable top blocks the ones below.
    game->AddBackButton(lower);
    // Added last, so it is the top of the stack and hides lower from the key.
    game->AddBackButton(top);
    pressBack();
    EXPECT_EQ(topClicks, 1);
    top.SetInteractable(false);
    pressBack();
    // Interactable again, so that the next press tests the disabled component alone.
    top.SetInteractable(true);
    top.SetEnabled(false);
    pressBack();
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    // Takes top off the stack. It is still disabled, but no longer in the way, so the next press
    // reaches lower.
    game->RemoveBackButton();
    EXPECT_EQ(game->GetLastBackBtn(), &lower);
    pressBack();
    EXPECT_EQ(lowerClicks, 1);
}

TEST_F(GameManagerTest, RatingPopupCooldown) {
    game->ShowRatePopup();
    EXPECT_TRUE(scenes->IsSceneOpen("RatingPopup"));
    EXPECT_FLOAT_EQ(game->currRateCooldown, 0.f);
    engine->RunFrames(3, kFrame);  // a popup can only be closed once it has loaded
    scenes->CloseSceneAsync("RatingPopup");
    engine->RunSeconds(10);
    game->ShowRatePopup();  // too soon
    EXPECT_FALSE(scenes->IsSceneOpen("RatingPopup"));
    // With the earlier 10 s this makes a little over 91 s since the popup opened, which is enough
    // for another.
    engine->RunSeconds(81);
    game->ShowRatePopup();
    EXPECT_TRUE(scenes->IsSceneOpen("RatingPopup"));
    engine->RunFrames(3, kFrame);
    scenes->CloseSceneAsync("RatingPopup");
    game->SetHasRated(true);
    // The wait that was long enough before no longer helps once the player has rated.
    engine->RunSeconds(91);
    game->ShowRatePopup();
    EXPECT_FALSE(scenes->IsSceneOpen("RatingPopup"));
}

// The cheat panel's switch opens the popup at any time: too soon, and after the player has rated.
TEST_F(GameManagerTest, IgnoreRatingCooldownCheatOpensTheRatingPopupAnyTime) {
    SceneObject& cheatObject = engine->CreateObject("CheatManager", &game->GetObject().GetScene());
    cheatObject.GetTransform().SetParent(&game->GetTransform());
    CheatManager& cheats = cheatObject.AddComponent<CheatManager>();
    const auto showAndClose = [this] {
        game->ShowRatePopup();
        const bool opened = scenes->IsSceneOpen("RatingPopup");
        if (opened) {
            engine->RunFrames(3, kFrame);
            scenes->CloseSceneAsync("RatingPopup");
            engine->RunFrames(3, kFrame);
        }
        return opened;
    };
    EXPECT_TRUE(showAndClose());
    EXPECT_FALSE(showAndClose());  // too soon
    cheats.ignoreRatingCooldown = true;
    EXPECT_TRUE(showAndClose());
    // showAndClose() runs six frames of 1/60 s, so about 0.1 s has passed since the popup opened,
    // well under the bound of 1.
    EXPECT_LT(game->currRateCooldown, 1.f);  // started again at 0 when the popup opened
    game->SetHasRated(true);
    EXPECT_TRUE(showAndClose());
    // With the switch off both grounds for refusal hold again: the popup was open a moment ago,
    // and the player has rated.
    cheats.ResetValues();
    EXPECT_FALSE(showAndClose());
}

TEST_F(GameManagerTest, MessagePopupKeepsItsData) {
    game->SetMsgPopup("Oops", "No coins left");
    EXPECT_EQ(game->PopupData().PopupHeaderText(), "Oops");
    // No icon was passed, so the id falls back to "default".
    EXPECT_EQ(game->PopupData().PopupIconId(), "default");
    EXPECT_TRUE(scenes->IsSceneOpen("MessagePopup"));
}

TEST_F(GameManagerTest, VibrationFollowsTheSetting) {
    // The count belongs to Device and not to the fixture, so it is cleared first. The call before
    // the setting becomes 0 vibrates and the one after it does not, which leaves 1.
    Device::Reset();
    GameManager::VibrateDevice();
    engine->Settings().SetInt("Vibrate", 0);
    GameManager::VibrateDevice();
    EXPECT_EQ(Device::VibrationCount(), 1);
}

TEST_F(GameManagerTest, PopupsAreNeverOpenedTwice) {
    LogCapture log;
    scenes->OpenSceneAsync("RatingPopup", true);
    // Requested again before any frame has run, so the duplicate has to be caught while the first
    // popup is still loading.
    scenes->OpenSceneAsync("RatingPopup", true);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Popup RatingPopup is already active!"));
    engine->RunFrames(3, kFrame);
    // IsLoaded() can't tell one scene from two of the same name, so they are counted.
    int popups = 0;
    for (Scene* scene : engine->Scenes().Loaded()) {
        popups += scene->Name() == "RatingPopup" ? 1 : 0;
    }
    EXPECT_EQ(popups, 1);

    scenes->OpenSceneAsync("MessagePopup", true);
    // Opened with false, a scene is no popup: it becomes the current scene, and activeScenes then
    // holds it alone, with neither popup left in the list.
    scenes->OpenSceneAsync("Level1", false);
    EXPECT_EQ(scenes->activeScenes, std::vector<std::string>{"Level1"});
    EXPECT_EQ(scenes->CurrScene(), "Level1");

    // An empty name is an error, whereas an unknown name is passed over, so the error count stays
    // at 1.
    scenes->CloseSceneAsync("");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene:  not found"));
    scenes->CloseSceneAsync("NotLoaded");  // silently nothing
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(GameManagerTest, BootLoaderReportsProgressThenOneThenLoadsASecondLater) {
    std::vector<float> progress;
    const ScopedConnection reports =
        SceneController::OnProgress.Connect([&](float p) { progress.push_back(p); });
    scenes->StartLoadingScreen();
    // The checks fall at 0.6, 1.5 and 1.8 s after the start, so the menu has to load between the
    // last two.
    engine->RunSeconds(0.6);
    EXPECT_FALSE(game->GameLoaded());
    engine->RunSeconds(0.9);
    EXPECT_FALSE(game->GameLoaded());
    EXPECT_FALSE(scenes->hasLoaded);
    engine->RunSeconds(0.3);
    EXPECT_TRUE(game->GameLoaded());
    EXPECT_TRUE(scenes->hasLoaded);
    EXPECT_EQ(scenes->CurrScene(), "GameMainMenu");
    // Below 0.9 while loading, then the hold at 0.9 reported once and followed by exactly 1.
    ASSERT_GE(progress.size(), 4u);
    // Leaves out the last two reports, which are checked below. Adding 2 to i avoids subtracting
    // from an unsigned size.
    for (std::size_t i = 0; i + 2 < progress.size(); ++i) {
        EXPECT_LT(progress[i], 0.9f);
    }
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
}

}  // namespace
}  // namespace ck
