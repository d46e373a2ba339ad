// Links inside a game folder: one that stays inside is followed and checked under its own name; one
// that leads out of the folder (to a system file, say) or nowhere is an error naming the link, for
// validate and for a run alike.

#include "casualkit/engine/app/GameFolder.h"
#include "casualkit/platform/Log.h"
#include "support/DataFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ck::datatest {
namespace {

namespace fs = std::filesystem;

// Builds two separate temporary folders: a game with one good scene and several links, and an
// outside folder holding the files that must not be reached.
class GameFolderLinks : public DataTest {
protected:
    GameFolderLinks() {
        test::WriteFile(game.Path() / "scenes/Real.scene.json", R"({ "objects": [ { "name": "Real" } ] })");
        test::WriteFile(outside.Path() / "Secret.scene.json", R"({ "objects": [ { "name": "Secret" } ] })");
        test::WriteFile(outside.Path() / "Secret.json", R"({ "name": "Secret" })");
        // A relative target is resolved from the folder holding the link, so this one leads to
        // scenes/Real.scene.json and stays inside the game.
        fs::create_symlink("Real.scene.json", game.Path() / "scenes/Linked.scene.json");
        fs::create_symlink(outside.Path() / "Secret.scene.json", game.Path() / "scenes/Escape.scene.json");
        // Creating a link does not need its target to exist, which is how the dangling case is
        // made.
        fs::create_symlink("Gone.scene.json", game.Path() / "scenes/Dangling.scene.json");
        // This folder will hold nothing but a link, so no WriteFile call creates it on the way.
        fs::create_directories(game.Path() / "templates");
        fs::create_symlink(outside.Path() / "Secret.json", game.Path() / "templates/Escape.json");
        // Here the link is the folder: data/Secret.json is an ordinary file reached through it, so
        // checking only the last part of a path would miss it.
        fs::create_symlink(outside.Path(), game.Path() / "data");  // a whole folder outside
    }
    // Joins the findings one to a line, so a test can search for part of a message and print the
    // whole list on failure.
    std::string Report(const Diagnostics& found) const {
        std::string report;
        for (const Diagnostic& d : found.Entries()) {
            report += d.ToString() + "\n";
        }
        return report;
    }

    test::TempFolder game;
    test::TempFolder outside;
};

TEST_F(GameFolderLinks, ValidateNamesEveryLinkThatLeavesTheFolderOrLeadsNowhere) {
    GameFolder gameFolder(*engine, registry, game.Path());
    const std::vector<std::string> scenes = gameFolder.SceneNames();
    // Listing goes by the names in the folder, sorted, and includes links that cannot be loaded.
    // Validate is what tells them apart.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Dangling", "Escape", "Linked", "Real"}));

    const std::string report = Report(gameFolder.Validate());
    for (const char* expected :
         {"scenes/Escape.scene.json: error: 'scenes/Escape.scene.json' is a link that leads out of the game "
          "folder",
          "scenes/Dangling.scene.json: error: 'scenes/Dangling.scene.json' is a link that leads nowhere",
          "templates/Escape.json: error: 'templates/Escape.json' is a link that leads out of the game folder",
          "data/Secret.json: error: 'data/Secret.json' is a link that leads out of the game folder"}) {
        EXPECT_NE(report.find(expected), std::string::npos) << "missing: " << expected << "\nreport:\n"
                                                            << report;
    }
    // The link that stays inside must cause no finding at all.
    EXPECT_EQ(report.find("Linked"), std::string::npos) << report;
}

TEST_F(GameFolderLinks, ARunFollowsNoLinkOutOfTheFolder) {
    // The game folder has to exist before the loads below, since nothing else in the test tells
    // the engine about these scenes.
    GameFolder gameFolder(*engine, registry, game.Path());
    LogCapture log;
    Scene* linked = engine->Scenes().Load("Linked");
    ASSERT_NE(linked, nullptr);
    ASSERT_EQ(linked->Roots().size(), 1u);
    // The scene is asked for by the link's name, but its content comes from the target.
    EXPECT_EQ(linked->Roots()[0]->Name(), "Real");

    Scene* escape = engine->Scenes().Load("Escape");
    // A refused scene is not null: Load returns an empty one, and the reason goes to the log.
    ASSERT_NE(escape, nullptr);
    EXPECT_TRUE(escape->Roots().empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 'Escape' could not be built"));
    // Templates and data are loaded directly, so their failure shows as an empty result with the
    // reason in problems, not as a log line.
    EXPECT_FALSE(gameFolder.LoadTemplate("templates/Escape.json", problems));
    EXPECT_FALSE(gameFolder.LoadData("data/Secret.json", problems));
    EXPECT_NE(Report(problems).find("'data/Secret.json' is a link that leads out of the game folder"),
              std::string::npos)
        << Report(problems);
}

}  // namespace
}  // namespace ck::datatest
