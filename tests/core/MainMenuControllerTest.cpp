/*
 * Checks that the main menu shows the saved best score, reads it again on an item update and stops
 * listening once disabled. The label is handed to the controller before the first frame, so that
 * it is there when the controller starts. Scores reach the menu through the save file, not through
 * a call.
 */
#include "casualkit/core/MainMenuController.h"
#include "casualkit/economy/ItemManager.h"
#include "casualkit/engine/ui/Text.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

class MainMenuControllerTest : public test::ManagerTest {
protected:
    MainMenuControllerTest() {
        levels->levelList = MakeLevels(1);
        Boot();
        SceneObject& menu = engine->CreateObject("Menu");
        label = &menu.AddComponent<Text>();
        controller = &menu.AddComponent<MainMenuController>();
        controller->highScoreText = label;
        engine->RunFrames(1);
    }

    Text* label = nullptr;
    MainMenuController* controller = nullptr;
};

TEST_F(MainMenuControllerTest, ShowsTheBestScoreAgainAfterAnInventoryChange) {
    EXPECT_EQ(label->GetText(), "0");
    EXPECT_EQ(SaveManager::LoadFile<float>("highscore"), 0.f);  // made on the first start
    ASSERT_TRUE(SaveManager::SaveData(42.f, "highscore"));
    ItemManager::OnItemUpdated.Raise();
    EXPECT_EQ(label->GetText(), "42");

    // Closed, it no longer listens (and closing started the game).
    controller->SetEnabled(false);
    EXPECT_TRUE(levels->GameStarted());
    // The file now holds 50, so a label still at 42 shows that the event went unheard.
    ASSERT_TRUE(SaveManager::SaveData(50.f, "highscore"));
    ItemManager::OnItemUpdated.Raise();
    EXPECT_EQ(label->GetText(), "42");
}

}  // namespace
}  // namespace ck
