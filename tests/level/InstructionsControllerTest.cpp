/*
 * Follows the instructions overlay from the main menu to the first tap. The menu holds a reference
 * to the overlay and shows its panel when it closes or goes to another scene; a tap then hides the
 * whole overlay once hideTime has passed. Tests that need both make the overlay first and open the
 * menu afterwards. The scene builder fills in menu only when the popup is loaded.
 */
#include "casualkit/control/PlayerController.h"
#include "casualkit/core/MainMenuController.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/InstructionsController.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

// A level on its way to the menu: an overlay object "Instructions" with a hidden panel below it,
// and a "GameMainMenu" popup whose scene holds the menu controller.
class Instructions : public test::ManagerTest {
protected:
    Instructions() {
        engine->Scenes().Register("GameMainMenu", [this](Engine& e, Scene& scene) {
            menu = &e.CreateObject("Canvas", &scene).AddComponent<MainMenuController>();
            return true;
        });
        levels->levelList = MakeLevels(2);
        Boot();
    }

    InstructionsController& MakeOverlay(float hideTime = 3, bool willHide = true) {
        SceneObject& object = engine->CreateObject("Instructions", nullptr, /*dormant=*/true);
        SceneObject& panel = engine->CreateObject("Panel");
        // The panel sits below the overlay, so hiding the overlay takes the panel with it.
        panel.GetTransform().SetParent(&object.GetTransform());
        // Starts hidden, so that finding it active later means the menu has shown it.
        panel.SetActive(false);
        InstructionsController& made = object.AddComponent<InstructionsController>();
        made.display = &panel;
        made.hideTime = hideTime;
        made.willHide = willHide;
        made.onHide.AddListener([this] { ++hides; });
        engine->Wake(object);
        return made;
    }

    void OpenMenu() {
        scenes->OpenSceneAsync("GameMainMenu", true);
        engine->RunSeconds(0.5);
        // GoogleTest's ASSERT macros need a function that returns void, and a failure leaves only
        // this helper, not the calling test.
        ASSERT_NE(menu, nullptr);
    }

    MainMenuController* menu = nullptr;
    int hides = 0;
};

TEST_F(Instructions, TheMenuShowsThePanelAsItClosesAndTheFirstTapHidesTheOverlay) {
    InstructionsController& overlay = MakeOverlay(3);
    OpenMenu();
    EXPECT_EQ(menu->ic.Get(), &overlay);
    menu->CloseMain();
    engine->RunSeconds(0.5);
    EXPECT_TRUE(overlay.display->ActiveSelf());
    EXPECT_TRUE(levels->GameStarted());

    PlayerController::OnTap.Raise();
    engine->RunSeconds(1);
    PlayerController::OnTap.Raise();  // a second wait, ended with the object by the first
    // 2.9 seconds after the first tap, just short of hideTime; the 0.2 seconds that follow pass
    // the limit of 3.
    engine->RunSeconds(1.9);
    EXPECT_TRUE(overlay.GetObject().ActiveSelf());
    EXPECT_EQ(hides, 0);
    engine->RunSeconds(0.2);
    EXPECT_FALSE(overlay.GetObject().ActiveSelf());
    EXPECT_EQ(hides, 1);
    // The second tap's wait would have ended 4 seconds after the first tap. The clock now stands
    // at 5.1, so a second onHide would have shown up.
    engine->RunSeconds(2);
    EXPECT_EQ(hides, 1);
    PlayerController::OnTap.Raise();  // hidden: taps no longer reach it
    engine->RunSeconds(4);
    EXPECT_EQ(hides, 1);
}

TEST_F(Instructions, GoingToAnotherSceneShowsThePanelToo) {
    InstructionsController& overlay = MakeOverlay();
    OpenMenu();
    menu->GoToScene("Level2");
    // Checked without running a frame, so the panel must be shown within the GoToScene call
    // itself.
    EXPECT_TRUE(overlay.display->ActiveSelf());
}

TEST_F(Instructions, WithoutWillHideATapChangesNothing) {
    InstructionsController& overlay = MakeOverlay(0.5f, false);
    PlayerController::OnTap.Raise();
    // Four times the hide time, so a wait begun by the tap would have ended.
    engine->RunSeconds(2);
    EXPECT_TRUE(overlay.GetObject().ActiveSelf());
    EXPECT_EQ(hides, 0);
}

TEST_F(Instructions, ALevelWithoutAnOverlayIsReportedAndTheMenuStillCloses) {
    // Must exist before Instance is called, since the missing overlay is logged during that call.
    LogCapture log;
    EXPECT_EQ(InstructionsController::Instance(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "NULL INSTRUCT"));
    OpenMenu();
    EXPECT_EQ(menu->ic.Get(), nullptr);
    // Closes with no overlay to show, and the game must start all the same.
    menu->CloseMain();
    engine->RunSeconds(0.5);
    EXPECT_TRUE(levels->GameStarted());
}

}  // namespace
}  // namespace ck
