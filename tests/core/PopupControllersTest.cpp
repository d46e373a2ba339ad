/*
 * Tests the popup controllers and small scene helpers on a booted engine. Most fixtures register a
 * builder for a popup scene; opening the popup runs the builder, which stores pointers to the new
 * components in the fixture, and the test then reads their state. Changes to scenes and input take
 * effect as frames run, so a test has to run frames between an action and its check. The game
 * manager's list of back buttons and the controller's open scenes are the state that most of the
 * popup tests share.
 */
#include "casualkit/core/AddAsBackButton.h"
#include "casualkit/core/CanvasIndexer.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/MessagePopupController.h"
#include "casualkit/core/NoConnectionController.h"
#include "casualkit/core/OpenExternalApp.h"
#include "casualkit/core/RatingController.h"
#include "casualkit/core/RestartGame.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SceneStartEvent.h"
#include "casualkit/data/IconData.h"
#include "casualkit/engine/animation/AnimationDescription.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/render/Sprite.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/AppLauncher.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"
#include "support/PopupFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ck {
namespace {

// Boots with one level and runs two frames before a derived fixture's constructor starts, so
// popups registered there join a game whose managers are already up.
class PopupControllers : public test::PopupTest {
protected:
    PopupControllers() {
        levels->levelList = MakeLevels(1);
        Boot();
        engine->RunFrames(2);
    }
};

// ---------------------------------------------------------------------------------------------------
// The message popup.

class MessagePopup : public PopupControllers {
protected:
    MessagePopup() {
        // The builder runs when the popup opens, not here. Until then message and icon stay null,
        // which is why tests assert on the pointer after running frames.
        Popup("MessagePopup", [this](SceneObject& popup) {
            message = &popup.AddComponent<MessagePopupController>();
            Engine& e = popup.GetEngine();
            message->headerText = &e.CreateObject("Header", &popup.GetScene()).AddComponent<Text>();
            message->contentText = &e.CreateObject("Content", &popup.GetScene()).AddComponent<Text>();
            icon = &e.CreateObject("Icon", &popup.GetScene()).AddComponent<Image>();
            icon->sprite = ownPicture;
            // The tilt of 30 degrees is a marker: it shows whether the popup left its icon alone
            // or straightened it.
            icon->GetTransform().SetLocalEulerAngles({0, 0, 30});
            message->iconImage = icon;
        });
    }

    // Kept by the fixture so that a test can compare the icon's sprite with this very object.
    std::shared_ptr<const Sprite> ownPicture = std::make_shared<Sprite>("frame", Vec2(64, 64));
    MessagePopupController* message = nullptr;
    Image* icon = nullptr;
};

TEST_F(MessagePopup, ShowsTheGameManagersMessage) {
    game->SetMsgPopup("Offline", "Check your connection");
    engine->RunFrames(3);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->headerText->GetText(), "Offline");
    EXPECT_EQ(message->contentText->GetText(), "Check your connection");
    // With no icon id passed, the message carries the id "default".
    EXPECT_EQ(message->currPopupData.PopupIconId(), "default");
}

TEST_F(MessagePopup, TheDefaultIconIdKeepsThePopupsOwnPicture) {
    game->SetMsgPopup("Hi", "There", "default");
    engine->RunFrames(3);
    EXPECT_EQ(icon->sprite, ownPicture);
    // The tilt has to survive along with the picture, since the default id leaves the icon
    // untouched.
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalEulerAngles().z, 30);
}

TEST_F(MessagePopup, AnotherIconIdShowsThatIconStraightened) {
    auto coin = std::make_shared<Sprite>("coin", Vec2(32, 32));
    game->iconDB = std::make_shared<IconDatabase>();
    // The entry pairs the id with its sprite and is added before the message is set, so the popup
    // can find it when it opens.
    game->iconDB->data.emplace_back("coinIcon", coin);
    game->SetMsgPopup("Reward", "Coins!", "coinIcon");
    engine->RunFrames(3);
    EXPECT_EQ(icon->sprite, coin);
    // The tilt suited the popup's own picture; a replaced icon has to stand upright, with all
    // three angles at 0.
    EXPECT_TRUE(math::Equal(icon->GetTransform().LocalEulerAngles(), Vec3(0)));
}

// ---------------------------------------------------------------------------------------------------
// The rating popup: one case per answer.

struct RateCase {
    const char* name;
    RateState answer;
    // True once the question is settled, not only after a rating: Never sets it too, while Later
    // leaves it false.
    bool hasRated;
    // Only Rated sends the player to the store page.
    bool storePageOpened;
};

class RatingPopup : public PopupControllers, public ::testing::WithParamInterface<RateCase> {
protected:
    RatingPopup() {
        Popup("RatingPopup",
              [this](SceneObject& popup) { rating = &popup.AddComponent<RatingController>(); });
    }
    RatingController* rating = nullptr;
};

TEST_P(RatingPopup, TakesTheAnswerSavesItAndCloses) {
    const RateCase& c = GetParam();
    game->ShowRatePopup();
    engine->RunFrames(3);
    ASSERT_NE(rating, nullptr);

    // Calls the controller directly with the enum value, so no button or scene file takes part.
    rating->RateGame(c.answer);
    engine->RunFrames(1);

    EXPECT_EQ(game->HasRated(), c.hasRated);
    // This counts the device's whole list of opened addresses, so the list has to be empty when
    // the test starts.
    EXPECT_EQ(Device::OpenedUrls().size(), c.storePageOpened ? 1u : 0u);
    if (c.storePageOpened) {
        EXPECT_EQ(Device::OpenedUrls()[0], GameManager::googleGameLink);
    }
    ASSERT_TRUE(SaveManager::HasFile("rateState"));
    // The answer is saved as the enum's number, so renumbering RateState would change the meaning
    // of files already saved.
    EXPECT_EQ(SaveManager::LoadFile<std::int32_t>("rateState"), static_cast<std::int32_t>(c.answer));
    EXPECT_FALSE(Loaded("RatingPopup"));
    EXPECT_FALSE(scenes->IsSceneOpen("RatingPopup"));
}

INSTANTIATE_TEST_SUITE_P(Table, RatingPopup,
                         ::testing::Values(RateCase{"Rated", RateState::Rated, true, true},
                                           RateCase{"Later", RateState::Later, false, false},
                                           RateCase{"Never", RateState::Never, true, false}),
                         [](const ::testing::TestParamInfo<RateCase>& p) {
                             return std::string(p.param.name);
                         });

// ---------------------------------------------------------------------------------------------------
// The no-connection popup.

TEST_F(PopupControllers, TheNoConnectionPopupShowsThePanelOfTheAppState) {
    struct Case {
        AppState state;
        bool noNetShown;
        bool updateShown;
    };
    // Valid shows neither panel: the popup also opens when only the time check failed, and that
    // leaves the state unchanged.
    for (const Case& c : {Case{AppState::Valid, false, false}, Case{AppState::NoNet, true, false},
                          Case{AppState::Outdated, false, true}}) {
        // Set before the popup opens, because the controller picks its panel while the popup is
        // starting.
        game->currAppState = c.state;
        NoConnectionController* popup = nullptr;
        SceneObject* noNet = nullptr;
        SceneObject* update = nullptr;
        // The builder refers to locals of this pass of the loop, so the popup may be opened only
        // within the same pass. Each pass registers a new builder under the same name.
        Popup("NoConnectionPopup", [&](SceneObject& panel) {
            popup = &panel.AddComponent<NoConnectionController>();
            noNet = &panel.GetEngine().CreateObject("NoNet", &panel.GetScene());
            update = &panel.GetEngine().CreateObject("Update", &panel.GetScene());
            popup->noConnectDisplay = noNet;
            popup->forceUpdateDisplay = update;
        });
        OpenPopup("NoConnectionPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(noNet->ActiveSelf(), c.noNetShown) << static_cast<int>(c.state);
        EXPECT_EQ(update->ActiveSelf(), c.updateShown) << static_cast<int>(c.state);
        // The popup has to be gone before the next pass, which opens the same scene name again
        // with another state.
        scenes->CloseSceneAsync("NoConnectionPopup");
        engine->RunFrames(2);
    }
}

// ---------------------------------------------------------------------------------------------------
// Back buttons: the popups' buttons answer the device back key, newest first.

class BackButtons : public PopupControllers {
protected:
    BackButtons() {
        game->SetGameLoaded(true);
        for (const char* name : {"Settings", "MessagePopup"}) {
            Popup(name, [this, name](SceneObject& popup) {
                // The listener only records the name and does not close the popup, so tests close
                // scenes themselves. Capturing the pointer is fine because it points to a string
                // literal.
                popup.AddComponent<Button>().onClick.AddListener([this, name] { clicks.push_back(name); },
                                                                 &popup);
                popup.AddComponent<AddAsBackButton>();
            });
        }
    }
    // One full press of the back key: a frame runs with the key down so the press is seen, and
    // another after its release so that the next call counts as a new press.
    void PressBack() {
        InputSystem::Current()->KeyDown(KeyCode::Escape);
        engine->RunFrames(1);
        InputSystem::Current()->KeyUp(KeyCode::Escape);
        engine->RunFrames(1);
    }
    std::vector<std::string> clicks;
};

TEST_F(BackButtons, TheNewestPopupAnswersTheBackKey) {
    OpenPopup("Settings");
    OpenPopup("MessagePopup");
    ASSERT_EQ(game->backButtons.size(), 2u);

    PressBack();
    EXPECT_EQ(clicks, (std::vector<std::string>{"MessagePopup"}));

    // Closing the scene takes its entry off the list, so the next press reaches the older popup.
    scenes->CloseSceneAsync("MessagePopup");
    engine->RunFrames(1);
    EXPECT_EQ(game->backButtons.size(), 1u);
    PressBack();
    EXPECT_EQ(clicks, (std::vector<std::string>{"MessagePopup", "Settings"}));
}

TEST_F(BackButtons, WithTheLastPopupClosedTheBackKeyOpensTheExitPopup) {
    OpenPopup("Settings");
    scenes->CloseSceneAsync("Settings");
    engine->RunFrames(1);
    EXPECT_TRUE(game->backButtons.empty());

    PressBack();
    EXPECT_TRUE(clicks.empty());
    // With no button left to answer, the key falls through to the game manager, which opens the
    // exit popup.
    EXPECT_TRUE(scenes->IsSceneOpen("ExitPopup"));
}

TEST_F(BackButtons, AMarkerWithoutAButtonIsAnErrorAndLeavesTheOthersEntriesAlone) {
    OpenPopup("Settings");
    // Started after Settings has opened, so only messages from the plain panel are captured.
    LogCapture log;
    SceneObject& plain = engine->CreateObject("Plain Panel");
    // The error is expected at once, as no frame runs before the check.
    plain.AddComponent<AddAsBackButton>();
    EXPECT_TRUE(log.Has(LogLevel::Error, "No back button at Plain Panel"));
    ASSERT_EQ(game->backButtons.size(), 1u);

    // Switching the marker off must not remove an entry, since it never added one. Taking the
    // newest entry off blindly would lose the Settings button.
    plain.SetActive(false);
    EXPECT_EQ(game->backButtons.size(), 1u);
    PressBack();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Settings"}));
}

TEST_F(BackButtons, APopupClosedOutOfOrderRemovesOnlyItsOwnEntry) {
    OpenPopup("Settings");
    OpenPopup("MessagePopup");
    scenes->CloseSceneAsync("Settings");
    engine->RunFrames(1);
    // The count alone would also be 1 if the wrong entry had been removed; the recorded click
    // below shows which button is left.
    ASSERT_EQ(game->backButtons.size(), 1u);
    PressBack();
    EXPECT_EQ(clicks, (std::vector<std::string>{"MessagePopup"}));
}

// ---------------------------------------------------------------------------------------------------
// Scene-start actions.

class SceneStart : public PopupControllers {
protected:
    // The fields are filled in after the component has been added but before any frame runs. Each
    // run of the delayed actions adds one to runs.
    SceneStartEvent& Make(bool useGameStart, float delay) {
        SceneStartEvent& starter = engine->CreateObject("Starter").AddComponent<SceneStartEvent>();
        starter.useGameStart = useGameStart;
        starter.delayTime = delay;
        starter.delayedEvent.AddListener([this] { ++runs; });
        return starter;
    }
    int runs = 0;
};

TEST_F(SceneStart, RunsItsActionsAfterTheDelayFromItsOwnStart) {
    Make(false, 1);
    // The two waits bracket the delay of 1 s: nothing at 0.95 s, one run by 1.05 s.
    engine->RunSeconds(0.95);
    EXPECT_EQ(runs, 0);
    engine->RunSeconds(0.1);
    EXPECT_EQ(runs, 1);
    levels->GameDoStart();  // the game start plays no part
    engine->RunSeconds(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(SceneStart, WithUseGameStartItWaitsForEachGameStart) {
    Make(true, 0.5f);
    // Two seconds are well past the delay of 0.5 s, so a count from the component's own start
    // would show up here.
    engine->RunSeconds(2);
    EXPECT_EQ(runs, 0);

    levels->GameDoStart();
    engine->RunSeconds(0.45);
    EXPECT_EQ(runs, 0);
    engine->RunSeconds(0.1);
    EXPECT_EQ(runs, 1);

    // A second game start has to set off a second run, so the starter keeps listening after its
    // first.
    levels->GameDoStart();
    engine->RunSeconds(0.6);
    EXPECT_EQ(runs, 2);
}

TEST_F(SceneStart, ADisabledStarterIgnoresTheGameStart) {
    SceneStartEvent& starter = Make(true, 0.5f);
    // The starter gets a frame while enabled, so the test covers one that was running and then
    // switched off, not one that never started.
    engine->RunFrames(1);
    starter.SetEnabled(false);
    levels->GameDoStart();
    engine->RunSeconds(1);
    EXPECT_EQ(runs, 0);
}

// ---------------------------------------------------------------------------------------------------
// Screen transitions.

TEST_F(PopupControllers, TheCanvasIndexerWrapsAtBothEndsAndPlaysTheState) {
    auto description = std::make_shared<AnimationDescription>("Canvas");
    for (const char* state : {"Intro", "Shop", "Play"}) {
        AnimationStateInfo info;
        info.name = state;
        description->AddState(info);
    }
    SceneObject& canvas = engine->CreateObject("Canvas");
    AnimationPlayer& player = canvas.AddComponent<AnimationPlayer>();
    player.description = description;
    CanvasIndexer& indexer = canvas.AddComponent<CanvasIndexer>();
    indexer.anim = &player;
    // These names have to match the states added to the description above, as the indexer plays
    // its state by name.
    indexer.sceneTransitions = {"Intro", "Shop", "Play"};
    // One frame lets the player and the indexer start before the first transition.
    engine->RunFrames(1);

    struct Step {
        bool forward;
        int index;
        const char* state;
    };
    // From index 0, a step back would give -1 and wraps to 2, the last of three; another step back
    // gives 1. Forward then gives 2, and the next step would give 3 and wraps to 0.
    const Step steps[] = {{false, 2, "Play"}, {false, 1, "Shop"}, {true, 2, "Play"}, {true, 0, "Intro"}};
    for (const Step& step : steps) {
        indexer.TransitionScene(step.forward);
        EXPECT_EQ(indexer.currIndex, step.index);
        EXPECT_EQ(player.CurrentState(), step.state);
    }
}

TEST_F(PopupControllers, TheCanvasIndexerWithoutStatesOrPlayerStaysAtZero) {
    CanvasIndexer& indexer = engine->CreateObject("Canvas").AddComponent<CanvasIndexer>();
    // With an empty list there is no last index to wrap to, so the index has to stay at 0.
    indexer.TransitionScene(false);
    EXPECT_EQ(indexer.currIndex, 0);
    indexer.sceneTransitions = {"A", "B"};
    indexer.TransitionScene(true);  // no player: only the index moves
    EXPECT_EQ(indexer.currIndex, 1);
}

// ---------------------------------------------------------------------------------------------------
// Other apps and the restart.

TEST(OpenExternalApp, LaunchesAnInstalledAppOrOpensItsStorePage) {
    // The device and the launcher keep their records for the whole process, and this test has no
    // fixture to clear them, so it resets both before and after.
    Device::Reset();
    AppLauncher::Reset();
    AppLauncher::SetInstalled("com.studio.other", true);

    // An installed app is launched and opens no page; a missing one opens its store page and is
    // not launched. Each list below must therefore hold exactly one entry.
    OpenExternalApp::OpenApp("com.studio.other", "google");
    OpenExternalApp::OpenApp("com.studio.missing", "google");

    EXPECT_EQ(AppLauncher::Launched(), (std::vector<std::string>{"com.studio.other"}));
    EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string>{"market://details?id=com.studio.missing"}));
    Device::Reset();
    AppLauncher::Reset();
}

class Restart : public test::EngineTest {};

TEST_F(Restart, TheRestartSceneLoadsTheBootSceneAsTheOnlyScene) {
    bool booted = false;
    // Stands in for the boot scene and only notes that it was built; the flag is a local, so the
    // builder must not run after this test ends.
    engine->Scenes().Register("_PersistentScene", [&](Engine&, Scene&) {
        booted = true;
        return true;
    });
    engine->Scenes().Register("Restart", [](Engine& e, Scene& scene) {
        e.CreateObject("Rebooter", &scene).AddComponent<RestartGame>();
        return true;
    });
    engine->Scenes().Load("Restart");
    // Several frames are needed: the restart scene has to load and start its component, and that
    // component's request then has to load the boot scene.
    engine->RunFrames(4);
    EXPECT_TRUE(booted);
    EXPECT_TRUE(engine->Scenes().IsLoaded("_PersistentScene"));
    // The restart scene must be gone, which shows that the boot scene replaced it and was not
    // loaded beside it.
    EXPECT_FALSE(engine->Scenes().IsLoaded("Restart"));
}

}  // namespace
}  // namespace ck
