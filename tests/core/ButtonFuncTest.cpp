/*
 * Checks what each button handler does to a booted game: opening and closing scenes, advancing and
 * saving levels, raising level events, and reaching device services. The fixture boots the
 * managers on three levels with Level1 open, and the tests press buttons by calling the component
 * directly. Scene loads finish over later frames, so tests run a few before asking what is loaded,
 * while the managers' own state can often be read at once. A separate bare fixture shows that the
 * buttons do nothing when no managers exist.
 */
#include "casualkit/core/ButtonFunc.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/Permissions.h"
#include "support/EngineFixture.h"
#include "support/PopupFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ck {
namespace {

// The buttons sit on an object under the surviving managers, so main-scene loads leave them alone.
class ButtonFuncTest : public test::PopupTest {
protected:
    // The level list must be in place before Boot, which opens the first level from it. The event
    // listeners are connected only after the boot has settled, so events holds just what a test
    // causes itself.
    ButtonFuncTest() {
        levels->levelList = MakeLevels(3);
        SceneObject& holder = engine->CreateObject("Buttons");
        holder.GetTransform().SetParent(&root->GetTransform());
        buttons = &holder.AddComponent<ButtonFunc>();
        Boot();
        engine->RunFrames(2);  // "Level1" finishes loading
        gameStart = LevelManager::OnGameStart.Connect([this] { events.push_back("start"); }, root);
        gameClose = LevelManager::OnGameClose.Connect([this] { events.push_back("close"); }, root);
    }

    ButtonFunc* buttons = nullptr;
    std::vector<std::string> events;
    // These connections end with the fixture. The listeners capture this, so they must not outlive
    // it.
    ScopedConnection gameStart;
    ScopedConnection gameClose;
};

// The scene buttons: what each opens and how (the scene controller's list says main or popup: a main
// scene clears the list, a popup is appended).
struct SceneCase {
    const char* name;
    // Takes the component as an argument because the table is built before a fixture, and so a
    // button, exists.
    std::function<void(ButtonFunc&)> press;
    std::vector<std::string> activeScenes;
    const char* currScene;
};

class SceneButtons : public ButtonFuncTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneButtons, OpenTheirScene) {
    const SceneCase& c = GetParam();
    c.press(*buttons);
    engine->RunFrames(2);
    EXPECT_EQ(scenes->activeScenes, c.activeScenes);
    EXPECT_EQ(scenes->CurrScene(), c.currScene);
    // The last entry is the scene just opened: the popup when there is one, otherwise the main
    // scene. CurrScene differs from it for popups, since it keeps naming the main scene
    // underneath.
    EXPECT_TRUE(Loaded(c.activeScenes.back()));
}

// Each case starts with Level1 open at index 0. OpenLevel therefore opens Level1 again, and
// OpenNextLevel moves to index 1, which is Level2.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneButtons,
    ::testing::Values(
        SceneCase{"OpenScene", [](ButtonFunc& b) { b.OpenScene("Level2"); }, {"Level2"}, "Level2"},
        SceneCase{
            "OpenPopup", [](ButtonFunc& b) { b.OpenPopup("Settings"); }, {"Level1", "Settings"}, "Level1"},
        SceneCase{"OpenPopupRating",
                  [](ButtonFunc& b) { b.OpenPopup("RatingPopup"); },
                  {"Level1", "RatingPopup"},
                  "Level1"},
        SceneCase{"OpenLevel", [](ButtonFunc& b) { b.OpenLevel(); }, {"Level1"}, "Level1"},
        SceneCase{"OpenNextLevel", [](ButtonFunc& b) { b.OpenNextLevel(); }, {"Level2"}, "Level2"},
        SceneCase{
            "OpenLevelSelect", [](ButtonFunc& b) { b.OpenLevelSelect(); }, {"LevelSelect"}, "LevelSelect"},
        SceneCase{"Reconnect", [](ButtonFunc& b) { b.Reconnect(); }, {"Restart"}, "Restart"}),
    [](const ::testing::TestParamInfo<SceneCase>& p) { return std::string(p.param.name); });

TEST_F(ButtonFuncTest, TheRatingPopupRespectsTheGameManagersCooldown) {
    buttons->OpenPopup("RatingPopup");
    engine->RunFrames(2);
    buttons->CloseScene("RatingPopup");
    engine->RunFrames(1);
    // Makes sure the first popup is really gone. Otherwise the checks at the end could not tell a
    // refused second popup from a first one that never closed.
    ASSERT_FALSE(scenes->IsSceneOpen("RatingPopup"));

    buttons->OpenPopup("RatingPopup");  // the cooldown has only just started again
    engine->RunFrames(2);

    EXPECT_FALSE(scenes->IsSceneOpen("RatingPopup"));
    EXPECT_FALSE(Loaded("RatingPopup"));
}

TEST_F(ButtonFuncTest, ClosingAPopupUnloadsIt) {
    buttons->OpenPopup("Settings");
    engine->RunFrames(2);
    buttons->CloseScene("Settings");
    engine->RunFrames(1);
    EXPECT_FALSE(Loaded("Settings"));
    EXPECT_EQ(scenes->activeScenes, (std::vector<std::string>{"Level1"}));
}

TEST_F(ButtonFuncTest, TheDelayedLoseButtonOpensContinueAfterItsDelay) {
    buttons->DelayedOpenLose(1);
    // The two waits straddle the delay of 1 s: at 0.9 s nothing has opened, at 1.1 s the popup
    // has.
    engine->RunSeconds(0.9);
    EXPECT_FALSE(scenes->IsSceneOpen("Continue"));
    engine->RunSeconds(0.2);
    EXPECT_TRUE(scenes->IsSceneOpen("Continue"));
}

TEST_F(ButtonFuncTest, OpenLevelClearsTheResolvedGameSoTheNextCanEnd) {
    game->ResolveGame(false);
    ASSERT_TRUE(game->GameHasResolved());
    buttons->OpenLevel();
    EXPECT_FALSE(game->GameHasResolved());
}

TEST_F(ButtonFuncTest, StartAndExitRaiseTheLevelEvents) {
    buttons->StartLevel();
    EXPECT_TRUE(levels->GameStarted());
    buttons->ExitGame();
    EXPECT_FALSE(levels->GameStarted());
    EXPECT_EQ(events, (std::vector<std::string>{"start", "close"}));
}

TEST_F(ButtonFuncTest, UpdateLevelAdvancesAndSavesWithoutOpening) {
    buttons->UpdateLevel();
    engine->RunFrames(2);
    // Level indices count from 0, so 1 means Level2. Both the live and the saved index have moved
    // on while the open scene is still Level1.
    EXPECT_EQ(levels->currLevel, 1);
    EXPECT_EQ(SavedPlayer()->savedLevel, 1);
    EXPECT_EQ(scenes->CurrScene(), "Level1");
}

TEST_F(ButtonFuncTest, OpenNextLevelSavesTheNewIndex) {
    buttons->OpenNextLevel();
    // No frame runs in between, so the save has to happen within the button call and not wait for
    // the scene to load.
    EXPECT_EQ(SavedPlayer()->savedLevel, 1);
}

TEST_F(ButtonFuncTest, NextPressedTwiceAdvancesOnceAGame) {
    // Two presses of Next in one frame used to skip a level.
    LogCapture log;
    buttons->OpenNextLevel();
    buttons->OpenNextLevel();
    // Only the first of the three calls advances, from index 0 to 1. The other two are refused
    // with one warning each, and UpdateLevel falls under the same limit as OpenNextLevel.
    buttons->UpdateLevel();
    engine->RunFrames(2);
    EXPECT_EQ(levels->currLevel, 1);
    EXPECT_EQ(SavedPlayer()->savedLevel, 1);
    EXPECT_EQ(scenes->CurrScene(), "Level2");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    // The next game's end lets the next press through.
    levels->GameDoStart();
    levels->GameEnd(true);
    buttons->OpenNextLevel();
    buttons->OpenNextLevel();
    engine->RunFrames(2);
    // The first press after the game's end moves from index 1 to 2 and opens Level3. The second is
    // refused again, as a fourth level would not exist in the list of three.
    EXPECT_EQ(SavedPlayer()->savedLevel, 2);
    EXPECT_EQ(scenes->CurrScene(), "Level3");
}

TEST_F(ButtonFuncTest, LevelSelectInEndlessModeGoesBackIntoTheGame) {
    levels->isEndless = true;
    buttons->OpenLevelSelect();
    // Endless mode replaces the level select with the game scene. The scene controller names it at
    // once, before any frame has run.
    EXPECT_EQ(scenes->CurrScene(), "GameScene");
}

TEST_F(ButtonFuncTest, ResetScoreAndPlayTrack) {
    score->AddScore(7);
    buttons->ResetScore();
    EXPECT_EQ(score->Score(), 0);

    buttons->PlayTrack("BGM");
    EXPECT_TRUE(HasPlayed("BGM"));
}

TEST_F(ButtonFuncTest, ThePermissionIsAskedForOnlyWhileNotGranted) {
    buttons->RequestPermission();
    buttons->RequestPermission();  // granted by the first prompt
    EXPECT_EQ(Permissions::Requested(),
              (std::vector<std::string>{"android.permission.READ_EXTERNAL_STORAGE"}));

    // Clears the recorded requests as well as the granted answer, so the count of 2 below covers
    // only the two refused presses.
    Permissions::Reset();
    Permissions::SetAnswer(false);
    buttons->RequestPermission();
    buttons->RequestPermission();  // refused: asked again
    EXPECT_EQ(Permissions::Requested().size(), 2u);
}

TEST_F(ButtonFuncTest, TheAppStoreButtonOpensThisAppsPage) {
    buttons->OpenAppStore();
    ASSERT_EQ(Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(Device::OpenedUrls()[0], "market://details?id=" + Device::ApplicationId());
}

TEST_F(ButtonFuncTest, ExitAppPlaysTheButtonSoundAndQuits) {
    buttons->ExitApp();
    EXPECT_TRUE(HasPlayed("test"));
    EXPECT_TRUE(engine->IsQuitting());
}

// Starts from the plain engine fixture, which boots no managers for the buttons to find.
class ButtonFuncAlone : public test::EngineTest {};

TEST_F(ButtonFuncAlone, WithoutManagersTheButtonsDoNothing) {
    // Level2 is registered with a loader that succeeds, so the final check means that the button
    // never asked for it, not that the scene was unknown.
    engine->Scenes().Register("Level2", [](Engine&, Scene&) { return true; });
    ButtonFunc& lone = engine->CreateObject("Buttons").AddComponent<ButtonFunc>();
    lone.OpenScene("Level2");
    lone.OpenPopup("RatingPopup");
    lone.OpenLevel();
    lone.OpenNextLevel();
    lone.OpenLevelSelect();
    lone.StartLevel();
    lone.ResetScore();
    lone.PlayTrack("test");
    engine->RunFrames(2);
    EXPECT_FALSE(engine->Scenes().IsLoaded("Level2"));
}

}  // namespace
}  // namespace ck
