// How the viewer's window maps to the game's screen: the layout's screen size, window points to
// game points (y flipped, scaled), and which mouse presses reach the game.

#include "GameView.h"
#include "casualkit/engine/input/Input.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ck::viewer {
namespace {

// A window showing a 1080 × 1920 game at half size (540 × 960) with a 420-pixel panel at its right.
constexpr int kPanel = 420;
constexpr float kScale = 0.5f;

class GameViewTest : public test::EngineTest {
protected:
    GameViewTest() { view.SetLayout(*engine, 540 + kPanel, 960, kPanel, kScale); }
    GameView view;
};

TEST_F(GameViewTest, TheLayoutGivesTheGameTheViewsSizeOverTheScale) {
    EXPECT_EQ(view.ViewWidth(), 540);
    EXPECT_EQ(engine->Screen().width, 1080);
    EXPECT_EQ(engine->Screen().height, 1920);
    // A wider window, or the panel hidden, widens the game's screen.
    view.SetLayout(*engine, 540 + kPanel, 960, 0, kScale);
    EXPECT_EQ(engine->Screen().width, 1920);
    view.SetLayout(*engine, 800, 500, kPanel, kScale);
    EXPECT_EQ(engine->Screen().width, 760);
    EXPECT_EQ(engine->Screen().height, 1000);
}

TEST_F(GameViewTest, WindowPointsMapToTheGamesScreen) {
    struct Case {
        const char* name;
        Vec2 window;
        Vec2 game;
        bool inView;
    };
    const Case cases[] = {
        {"top-left corner", {0, 0}, {0, 1920}, true},
        {"bottom-left corner", {0, 960}, {0, 0}, false},  // the bottom edge is the next row
        {"centre", {270, 480}, {540, 960}, true},
        {"last column of the view", {539, 10}, {1078, 1900}, true},
        {"first column of the panel", {540, 10}, {1080, 1900}, false},
        {"left of the window", {-1, 10}, {-2, 1900}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view.ToGame(c.window), c.game);
        EXPECT_EQ(view.Contains(c.window), c.inView);
    }
}

TEST_F(GameViewTest, APressInTheViewHoldsThePointerUntilReleasedAndOneInThePanelDoesNot) {
    EXPECT_FALSE(view.MouseDown({700, 100}));  // the panel's
    engine->Frame(1.f / 60);
    EXPECT_FALSE(Input::GetPointer());

    EXPECT_TRUE(view.MouseDown({100, 100}));
    engine->Frame(1.f / 60);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec3(200, 1720, 0));
    EXPECT_EQ(Input::TouchCount(), 1);
    // Dragged out over the panel: still the game's, which sees the pointer beyond its screen.
    view.MouseMove({800, 100});
    engine->Frame(1.f / 60);
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), Vec3(1600, 1720, 0));
    view.MouseUp({800, 100});
    engine->Frame(1.f / 60);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(view.Pressing());
}

}  // namespace
}  // namespace ck::viewer
