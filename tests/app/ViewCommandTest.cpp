// `casualkit view` offscreen: what it draws of the sample game, a mouse press on the main menu's
// button, the same trace as a headless run, and what it refuses.

#include "GameView.h"
#include "RunCommand.h"
#include "ViewCommand.h"
#include "ViewSession.h"
#include "casualkit/platform/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stb_image.h>
#include <string>
#include <vector>

namespace ck::app {
namespace {

namespace fs = std::filesystem;

// The phone's screen, which the sample's menus are laid out for.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// A pixel differs when a channel is off by more than this; so many may differ in all (edges of
// shapes and glyphs move by a pixel between Mesa releases).
constexpr int kChannelTolerance = 24;
constexpr double kDifferingShare = 0.003;  // a pin is 0.5% of the image, a coin 0.5%

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ViewCommandTest : public ::testing::Test {
protected:
    ViewCommandTest() {
        ::setenv("LP_NUM_THREADS", "1", 1);
        std::ofstream(folder.Path() / "play.json")
            << R"({ "events": [ { "t": 1.0, "click": "Canvas/PlayButton", "scene": "GameMainMenu" } ] })";
    }

    // The sample game offscreen, in its own data folder, for `frames` frames.
    ViewOptions Options(const std::string& name, int frames) const {
        ViewOptions options;
        options.run.gameDir = fs::path(CK_SOURCE_DIR) / "game";
        options.run.dataDir = folder.Path() / (name + "-data");
        options.run.frames = frames;
        options.run.seed = 7;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        return options;
    }

    test::TempFolder folder;
};

TEST_F(ViewCommandTest, TheMenuAndTheFirstLevelLookAsStored) {
    // Stored from this renderer and checked by eye. The menu: the title, the best score, the green
    // Play button with its label and the Levels and Store buttons below it, over the level. The level,
    // a second and a half after Play: sky, the level's meshes in their materials (green ground, wooden
    // ramp, two gold coins, four white pins) under its sun, through the level's camera.
    struct Case {
        const char* stored;
        int frames;
    };
    const Case cases[] = {{"menu.png", 30}, {"level1.png", 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ViewOptions options = Options(std::string("shot-") + std::to_string(c.frames), c.frames);
        options.run.inputFile = folder.Path() / "play.json";
        options.screenshot = folder.Path() / c.stored;
        testing::internal::CaptureStdout();
        ASSERT_EQ(View(options), 0);
        testing::internal::GetCapturedStdout();

        const fs::path stored = fs::path(CK_FIXTURES_DIR) / "viewer" / c.stored;
        int width = 0, height = 0, channels = 0, storedWidth = 0, storedHeight = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> shot(
            stbi_load(options.screenshot.c_str(), &width, &height, &channels, 4), stbi_image_free);
        std::unique_ptr<unsigned char, void (*)(void*)> expected(
            stbi_load(stored.c_str(), &storedWidth, &storedHeight, &channels, 4), stbi_image_free);
        ASSERT_NE(shot, nullptr) << options.screenshot;
        ASSERT_NE(expected, nullptr) << stored;
        ASSERT_EQ(width, storedWidth);
        ASSERT_EQ(height, storedHeight);
        std::size_t differing = 0;
        const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        for (std::size_t i = 0; i < pixels; ++i) {
            for (std::size_t channel = 0; channel < 4; ++channel) {
                if (std::abs(shot.get()[i * 4 + channel] - expected.get()[i * 4 + channel]) >
                    kChannelTolerance) {
                    ++differing;
                    break;
                }
            }
        }
        EXPECT_LE(static_cast<double>(differing), kDifferingShare * static_cast<double>(pixels))
            << differing << " of " << pixels << " pixels differ; the new image is " << options.screenshot;
    }
}

TEST_F(ViewCommandTest, AMeshRendererIsDrawnInItsMaterialAndABrokenMeshIsALocatedError) {
    // A 2 m cube straight ahead of the camera, in a red unlit material, in a 32 × 32 view; the mesh
    // named by its built-in name, or by a file that is not there (then nothing of the cube shows).
    struct Case {
        const char* mesh;
        bool red;
        const char* error;
    };
    const Case cases[] = {
        {"builtin:cube", true, ""},
        {"assets/meshes/missing.glb", false,
         "scenes/_PersistentScene.scene.json:4:105: error: Cube:MeshRenderer.mesh: cannot find "
         "'assets/meshes/missing.glb'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh);
        const fs::path game = folder.Path() / (c.red ? "cube" : "broken");
        test::WriteFile(game / "settings.json", R"({
  "app": { "applicationId": "com.casualkit.view-test" },
  "save": { "keyPassword": "view-test-password-22c", "keySalt": "view-test-salt-23-chars",
            "ivPassword": "view-test-iv-password-2", "ivSalt": "view-test-iv-salt-23-ch" },
  "secureInt": { "mask": 4242 } })");
        test::WriteFile(game / "assets/materials/Red.json",
                        R"({ "type": "Material", "shading": "Unlit", "colors": { "Color": [1, 0, 0, 1] } })");
        test::WriteFile(game / "scenes/_PersistentScene.scene.json", std::string(R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [ { "type": "Camera" } ] },
  { "name": "Cube", "scale": [2, 2, 2],
    "components": [ { "type": "MeshRenderer", "sharedMaterials": ["assets/materials/Red.json"], "mesh": ")") +
                                                                         c.mesh + R"(" } ] } ] })");
        ViewOptions options = Options("cube", 2);
        options.run.gameDir = game;
        options.width = 32;
        options.height = 32;
        options.screenshot = folder.Path() / "cube.png";
        LogCapture log;
        testing::internal::CaptureStdout();
        EXPECT_EQ(View(options), 0);
        testing::internal::GetCapturedStdout();
        if (*c.error != '\0') {
            EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
        }
        int width = 0, height = 0, channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> shot(
            stbi_load(options.screenshot.c_str(), &width, &height, &channels, 4), stbi_image_free);
        ASSERT_NE(shot, nullptr);
        ASSERT_EQ(width, 32);
        const auto isRed = [&](int x, int y) {
            const unsigned char* pixel = shot.get() + (y * width + x) * 4;
            return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0;
        };
        // The cube covers the middle of the view (its near face is 0.8 of the view high), not the corners.
        EXPECT_EQ(isRed(16, 16), c.red);
        EXPECT_EQ(isRed(10, 22), c.red);
        EXPECT_FALSE(isRed(1, 1));
        EXPECT_FALSE(isRed(30, 30));
    }
}

TEST_F(ViewCommandTest, AMousePressOnThePlayButtonStartsTheGame) {
    // The window is the game view (1080 × 1920, one window pixel a game pixel) with the inspector at
    // its right. Window points are y down: the button's centre is 300 game pixels below the middle.
    struct Case {
        const char* name;
        Vec2 windowPoint;
        bool starts;
    };
    const Case cases[] = {
        {"on the button", {540, 1260}, true},
        {"above the button", {540, 1100}, false},
        {"in the inspector, beside it", {kWidth + 100, 1260}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewOptions options = Options(std::string("click-") + std::to_string(&c - cases), 90);
        options.inspector = true;
        options.run.traceFile = folder.Path() / "click.jsonl";
        int exitCode = -1;
        const std::unique_ptr<ViewSession> session = ViewSession::Open(options, exitCode);
        ASSERT_NE(session, nullptr);
        for (int frame = 0; frame < 30; ++frame) {
            session->Frame();  // the menu is up after a few frames
        }
        EXPECT_EQ(session->View().MouseDown(c.windowPoint), c.windowPoint.x < kWidth);
        session->Frame();
        session->View().MouseUp(c.windowPoint);
        while (!session->Done()) {
            session->Frame();
        }
        testing::internal::CaptureStdout();
        EXPECT_EQ(session->Finish(), 0);
        testing::internal::GetCapturedStdout();
        const bool started =
            ReadText(options.run.traceFile).find("\"LevelManager.OnGameStart\"") != std::string::npos;
        EXPECT_EQ(started, c.starts);
    }
}

TEST_F(ViewCommandTest, AnOffscreenViewWritesTheTraceOfAHeadlessRun) {
    RunOptions run = Options("run", 240).run;
    run.inputFile = folder.Path() / "play.json";
    run.traceFile = folder.Path() / "run.jsonl";
    ViewOptions view = Options("view", 240);
    view.run.inputFile = run.inputFile;
    view.run.traceFile = folder.Path() / "view.jsonl";
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::Run(run), 0);
    ASSERT_EQ(app::View(view), 0);
    testing::internal::GetCapturedStdout();
    const std::string headless = ReadText(run.traceFile);
    EXPECT_NE(headless.find("\"LevelManager.OnGameStart\""), std::string::npos);
    EXPECT_EQ(ReadText(view.run.traceFile), headless);
}

TEST_F(ViewCommandTest, AFontThatCannotBeReadIsNamedAndRefused) {
    std::ofstream(folder.Path() / "notes.ttf") << "not a font";
    struct Case {
        fs::path font;
        std::string error;
    };
    const Case cases[] = {
        {folder.Path() / "missing.ttf", "viewer: the font file " + (folder.Path() / "missing.ttf").string() +
                                            " cannot be read: No such file or directory"},
        {folder.Path() / "notes.ttf",
         "viewer: the font file " + (folder.Path() / "notes.ttf").string() + " holds no TrueType font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.string());
        ViewOptions options = Options("font", 5);
        options.font = c.font;
        LogCapture log;
        testing::internal::CaptureStderr();
        EXPECT_EQ(View(options), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot draw the game"), std::string::npos);
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
    }
}

TEST_F(ViewCommandTest, OffscreenOptionsThatCannotWorkAreRefused) {
    struct Case {
        const char* name;
        bool offscreen;
        bool frames;
        const char* screenshot;
        const char* message;
    };
    const Case cases[] = {
        {"offscreen without an end", true, false, "", "give --frames N or --seconds S"},
        {"a screenshot of a window", false, true, "shot.png", "--screenshot is taken offscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewOptions options = Options("refused", 5);
        options.offscreen = c.offscreen;
        if (!c.frames) {
            options.run.frames.reset();
        }
        options.screenshot = c.screenshot;
        testing::internal::CaptureStderr();
        EXPECT_EQ(View(options), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
    }
}

}  // namespace
}  // namespace ck::app
