/*
 * Drives the debug panel that jumps to a typed level, from the text field through LevelDebug to
 * LevelManager and the open scenes. The panel lives inside an opened popup scene, so the closing
 * of that popup can be checked as well.
 */
#include "casualkit/engine/ui/TextInput.h"
#include "casualkit/level/LevelDebug.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

class LevelDebugTest : public test::ManagerTest {
protected:
    LevelDebugTest() {
        RegisterEmptyScene("DebugPopup");
        levels->levelList = MakeLevels(5);
        Boot();
        scenes->OpenSceneAsync("DebugPopup", true);
        // The popup opens asynchronously, so frames must pass before Find can hand over its scene
        // as the panel's home.
        engine->RunFrames(3);
        SceneObject& panel = engine->CreateObject("Panel", engine->Scenes().Find("DebugPopup"));
        input = &panel.AddComponent<TextInput>();
        debug = &panel.AddComponent<LevelDebug>();
        debug->levelInput = input;
    }

    TextInput* input = nullptr;
    LevelDebug* debug = nullptr;
};

TEST_F(LevelDebugTest, OpensTheTypedLevelCountedFromOneAndClosesThePopup) {
    // Typed 3 becomes index 2, whose record opens Level3.
    input->SetText("3");
    debug->GoToLevel();
    engine->RunFrames(3);
    EXPECT_EQ(levels->currLevel, 2);
    EXPECT_TRUE(engine->Scenes().IsLoaded("Level3"));
    EXPECT_FALSE(scenes->IsSceneOpen("DebugPopup"));
}

TEST_F(LevelDebugTest, LevelZeroOrTextThatIsNoNumberIsRefusedAndNothingIsSaved) {
    for (const char* typed : {"three", "0"}) {
        input->SetText(typed);
        // Text without a number counts as 0, so both inputs end at index 0 - 1 = -1. A new capture
        // per pass keeps the first message from satisfying the second check.
        LogCapture log;
        debug->GoToLevel();
        EXPECT_TRUE(log.Has(LogLevel::Error, "LevelManager: there is no level -1")) << typed;
        EXPECT_EQ(levels->currLevel, 0) << typed;
        EXPECT_EQ(SavedPlayer()->savedLevel, 0) << typed;
    }
}

TEST_F(LevelDebugTest, WithoutAnInputFieldNothingHappens) {
    debug->levelInput = nullptr;
    debug->GoToLevel();
    EXPECT_EQ(levels->currLevel, 0);
    EXPECT_TRUE(scenes->IsSceneOpen("DebugPopup"));
}

}  // namespace
}  // namespace ck
