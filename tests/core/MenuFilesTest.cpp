/*
 * Runs two menu popups from scene files on disk, so that the text of the file, the type registry,
 * the scene loader and the controllers are tested as one chain. The fixture writes the files into
 * a temporary game folder, boots the managers and marks the game as loaded. Each test then opens a
 * popup, presses its buttons and checks what was saved and that the scene has gone.
 */
#include "casualkit/behaviours/Fwd.h"
#include "casualkit/behaviours/Toggler.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/SaveManager.h"
#include "casualkit/core/SceneController.h"
#include "casualkit/core/SettingsController.h"
#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/ui/Button.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/SettingsStore.h"
#include "support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace ck {
namespace {

namespace fs = std::filesystem;

// The settings and rating popups as a designer writes them, opened by name from a game folder: the
// switches and the close button are wired in the file, and the close button answers the back key.
class MenuFiles : public test::ManagerTest {
protected:
    MenuFiles() {
        // The scene files name components by type, so the types are registered before the game
        // folder is given the registry.
        RegisterBehaviourTypes(registry);
        // A reference is an object path, a colon and a component type, as in
        // "Settings/Sfx:Toggler", and a call is a method name in text. Renaming an object or
        // method breaks this wiring without a compile error.
        Write("scenes/Settings.scene.json", R"({ "objects": [
            { "name": "Settings",
              "components": [ { "type": "SettingsController", "sfxToggle": "Settings/Sfx:Toggler",
                                "musicToggle": "Settings/Music:Toggler", "versionText": "Settings/Version:Text" } ],
              "children": [
                { "name": "Sfx", "components": [ { "type": "Toggler" },
                    { "type": "Button", "onClick": [ { "target": "Settings/Sfx:Toggler", "call": "ToggleState" } ] } ] },
                { "name": "Music", "components": [ { "type": "Toggler" } ] },
                { "name": "Version", "components": [ { "type": "Text" } ] },
                { "name": "Close", "components": [
                    { "type": "Button", "onClick": [ { "target": "Settings:SettingsController", "call": "CloseSettings" } ] },
                    { "type": "AddAsBackButton" } ] } ] } ] })");
        // The "arg" text has to reach RateGame as the matching RateState value.
        Write("scenes/RatingPopup.scene.json", R"({ "objects": [
            { "name": "Rating", "components": [ { "type": "RatingController" } ],
              "children": [
                { "name": "Later", "components": [
                    { "type": "Button", "onClick": [ { "target": "Rating:RatingController", "call": "RateGame", "arg": "Later" } ] } ] } ] } ] })");
        gameFolder = std::make_unique<GameFolder>(*engine, registry, gameDir.Path());
        levels->levelList = MakeLevels(1);
        Boot();
        engine->RunFrames(2);
        game->SetGameLoaded(true);
    }
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = gameDir.Path() / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Opening takes effect over the next frames, so three are run before the caller looks for the
    // scene's objects.
    void Open(const std::string& name) {
        scenes->OpenSceneAsync(name, true);
        engine->RunFrames(3);
    }
    // The object must exist and carry a Button, since both lookups are dereferenced directly.
    Button& ButtonAt(const std::string& name) const {
        return *engine->FindObject(name)->GetComponent<Button>();
    }

    // Declared before gameFolder, so it is destroyed after the object that uses its path.
    test::TempFolder gameDir;
    std::unique_ptr<GameFolder> gameFolder;
};

TEST_F(MenuFiles, TheSettingsPopupFromItsFile) {
    LogCapture log;
    Open("Settings");
    ASSERT_TRUE(engine->Scenes().IsLoaded("Settings"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The open settings popup holds the game's time at 0; closing it must bring the scale back to
    // 1.
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_EQ(engine->FindObject("Version")->GetComponent<Text>()->GetText(), "1.0.0");
    ASSERT_EQ(game->backButtons.size(), 1u);

    ASSERT_TRUE(ButtonAt("Sfx").Press());
    // The fallback is 1, so reading 0 shows that the toggle really stored a value.
    EXPECT_EQ(engine->Settings().GetInt("SFX", 1), 0);

    // The back key presses the close button.
    InputSystem::Current()->KeyDown(KeyCode::Escape);
    // A frame has to run while the key is down for the press to be noticed.
    engine->RunFrames(1);
    InputSystem::Current()->KeyUp(KeyCode::Escape);
    engine->RunFrames(1);

    EXPECT_FALSE(engine->Scenes().IsLoaded("Settings"));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(game->backButtons.empty());
    // A second store opened on the same folder shows that the setting was saved, not just held by
    // the engine's own store.
    EXPECT_EQ(SettingsStore(engine->DataFolder()).GetInt("SFX", 1), 0);
}

TEST_F(MenuFiles, TheRatingButtonsPassTheirAnswer) {
    game->ShowRatePopup();
    engine->RunFrames(3);
    ASSERT_TRUE(engine->Scenes().IsLoaded("RatingPopup"));

    ASSERT_TRUE(ButtonAt("Later").Press());
    engine->RunFrames(1);
    // Later is saved as 1 and leaves the game unrated, so the answer is on record but the question
    // is not settled.
    EXPECT_EQ(SaveManager::LoadFile<std::int32_t>("rateState"), 1);
    EXPECT_FALSE(game->HasRated());
    EXPECT_FALSE(engine->Scenes().IsLoaded("RatingPopup"));
}

}  // namespace
}  // namespace ck
