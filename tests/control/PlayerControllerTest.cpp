#include "casualkit/control/PlayerController.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/engine/input/KeyCode.h"
#include "casualkit/platform/Log.h"
#include "control/ControlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace ck {
namespace {

using test::ControlTest;
using test::ScriptStep;

constexpr const char* kDown = R"("pointer": "down", "x": 540, "y": 960)";
constexpr const char* kUp = R"("pointer": "up")";

// A script and the moments it must produce, frame by frame (index 0 is the first frame after the
// game started). The release delay is 0.1 s: 6 frames.
struct MomentCase {
    std::string name;
    bool useMouse = true;
    std::vector<ScriptStep> steps;
    std::vector<std::string> frames;
};

// Failures name the case rather than printing its bytes.
void PrintTo(const MomentCase& param, std::ostream* out) {
    *out << param.name;
}

class MomentTable : public ControlTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(MomentTable, ProducesTheMomentsFrameByFrame) {
    const MomentCase& param = GetParam();
    AddController([&](PlayerController& made) {
        made.useMouse = param.useMouse;
        made.actionKey = KeyCode::Space;
    });
    levels->GameDoStart();
    notes.clear();
    const std::vector<std::string> seen = Run(param.steps, static_cast<int>(param.frames.size()));
    for (std::size_t i = 0; i < param.frames.size(); ++i) {
        EXPECT_EQ(seen[i], param.frames[i]) << "frame " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlayerController, MomentTable,
    ::testing::Values(
        // One press over many frames: one tap and select, a hold on every frame, one release, and
        // the delayed release 6 frames later. Moving the held pointer is no move moment.
        MomentCase{"PressHoldRelease",
                   true,
                   {{1, kDown}, {3, R"("pointer": "move", "x": 700, "y": 900)"}, {5, kUp}},
                   {"tap select hold", "hold", "hold", "hold", "release", "", "", "", "", "", "delayed", ""}},
        // A press within the release delay stops the first delayed release.
        MomentCase{"PressWithinReleaseDelay",
                   true,
                   {{1, kDown}, {2, kUp}, {4, kDown}, {5, kUp}},
                   {"tap select hold", "release", "", "tap select hold", "release", "", "", "", "", "",
                    "delayed", ""}},
        // The axis moves only past 0.5 either way, and only while pressed; the move comes after the
        // press and before the hold.
        MomentCase{"AxisMovesWhilePressed",
                   true,
                   {{1, R"("axis": "Horizontal", "value": 1)"},
                    {2, kDown},
                    {3, R"("axis": "Horizontal", "value": 0.5)"},
                    {4, R"("axis": "Horizontal", "value": -0.5)"},
                    {5, R"("axis": "Horizontal", "value": -0.6)"}},
                   {"", "tap select move hold", "hold", "hold", "move hold"}},
        // With the key: down presses, up releases; both in one frame press and release at once.
        MomentCase{"ActionKey",
                   false,
                   {{1, R"("key": "down", "code": "Space")"},
                    {3, R"("key": "up", "code": "Space")"},
                    {9, R"("key": "down", "code": "Space")"},
                    {9, R"("key": "up", "code": "Space")"}},
                   {"tap select hold", "hold", "release", "", "", "", "", "", "tap select release", "", "",
                    "", "", "", "delayed"}},
        // The key path ignores the pointer.
        MomentCase{"ActionKeyIgnoresPointer", false, {{1, kDown}, {3, kUp}}, {"", "", "", ""}},
        // One finger is the primary pointer: its moving is no move moment.
        MomentCase{"OneTouchIsThePointer",
                   true,
                   {{1, R"("touches": [ { "id": 0, "phase": "began", "x": 540, "y": 960 } ])"},
                    {2, R"("touches": [ { "id": 0, "phase": "moved", "x": 600, "y": 960 } ])"},
                    {3, R"("touches": [ { "id": 0, "phase": "ended", "x": 600, "y": 960 } ])"}},
                   {"tap select hold", "hold", "release", ""}},
        // Two fingers: only the first one's phase counts; a stationary first finger does nothing,
        // whatever the second one does.
        MomentCase{"TwoTouchesReadTheFirst",
                   true,
                   {{1, R"("touches": [ { "id": 0, "phase": "began", "x": 540, "y": 960 },
                                         { "id": 1, "phase": "began", "x": 100, "y": 100 } ])"},
                    {2, R"("touches": [ { "id": 0, "phase": "moved", "x": 600, "y": 960 } ])"},
                    {3, R"("touches": [ { "id": 1, "phase": "ended", "x": 100, "y": 100 } ])"},
                    {4, R"("touches": [ { "id": 0, "phase": "moved", "x": 650, "y": 960 },
                                         { "id": 1, "phase": "began", "x": 100, "y": 100 } ])"},
                    {5, R"("touches": [ { "id": 0, "phase": "ended", "x": 650, "y": 960 },
                                         { "id": 1, "phase": "ended", "x": 100, "y": 100 } ])"}},
                   {"tap select hold", "move hold", "hold", "move hold", "release"}}),
    test::CaseName{});

TEST_F(ControlTest, PressCarriesThePointAtThePlayersDepth) {
    AddController();
    levels->GameDoStart();
    notes.clear();
    points.clear();
    Run({{1, kDown}, {2, R"("pointer": "move", "x": 1080, "y": 960)"}, {3, kUp}}, 3);
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[1], "select");
    // The screen centre, 10 units in front of the camera, is the player's own position.
    EXPECT_NEAR(glm::distance(points[1], Vec3(0, 0, 10)), 0, 1e-3);
    EXPECT_EQ(notes[4], "release");
    EXPECT_NEAR(points[4].z, 10, 1e-3);
    EXPECT_GT(points[4].x, 1);  // released at the right edge
}

TEST_F(ControlTest, InputBeforeTheGameStartsDoesNothing) {
    AddController();
    Run({{1, kDown}, {2, kUp}}, 10);
    EXPECT_TRUE(notes.empty());
    EXPECT_FALSE(controller->playerActive);
    EXPECT_TRUE(Input::CursorVisible());
}

TEST_F(ControlTest, StartDelaySendsOneReleaseAtOnceThenActivates) {
    AddController([](PlayerController& made) { made.startDelayTime = 0.1f; });
    levels->GameDoStart();
    // Every scheme starts released: one release, straight from the game start, while still inactive.
    ASSERT_EQ(notes, std::vector<std::string>{"release"});
    EXPECT_NEAR(points[0].z, 10, 1e-3);  // at the player's depth
    EXPECT_FALSE(controller->playerActive);

    // A press during the wait is not accepted.
    Run({{1, kDown}, {2, kUp}}, 8);
    EXPECT_EQ(notes, (std::vector<std::string>{"release", "start"}));
    EXPECT_TRUE(controller->playerActive);
    EXPECT_FALSE(Input::CursorVisible());
}

TEST_F(ControlTest, NoStartDelayActivatesInTheGameStartCall) {
    AddController();
    levels->GameDoStart();
    EXPECT_TRUE(controller->playerActive);
    EXPECT_FALSE(Input::CursorVisible());
    EXPECT_EQ(notes, std::vector<std::string>{"start"});
}

TEST_F(ControlTest, WithoutDelayedReleaseNoneIsEverProduced) {
    AddController([](PlayerController& made) { made.canDoDelayRelease = false; });
    levels->GameDoStart();
    Run({{1, kDown}, {2, kUp}}, 20);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "delayed"), 0);

    // Switching it off while a timer runs stops that timer.
    controller->ToggleCanDoDelayedRelease(true);
    Run({{1, kDown}, {2, kUp}}, 3);
    controller->ToggleCanDoDelayedRelease(false);
    Run({}, 20);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "delayed"), 0);
}

TEST_F(ControlTest, DeactivatingKeepsThePressForAfterReactivation) {
    AddController();
    levels->GameDoStart();
    Run({{1, kDown}}, 2);
    controller->TogglePlayerActive(false);
    EXPECT_TRUE(Input::CursorVisible());
    notes.clear();
    // Released while inactive: nothing, and the press still counts as held.
    Run({{1, kUp}}, 3);
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(controller->selected);

    controller->TogglePlayerActive(true);
    EXPECT_FALSE(Input::CursorVisible());
    const std::vector<std::string> active = Run({}, 2);
    EXPECT_EQ(active, (std::vector<std::string>{"hold", "hold"}));
    const std::vector<std::string> next = Run({{1, kDown}, {2, kUp}}, 2);
    EXPECT_EQ(next, (std::vector<std::string>{"hold", "release"}));  // no second press: one was held
}

TEST_F(ControlTest, GameEndDoesNotStopInput) {
    AddController();
    levels->GameDoStart();
    game->ResolveGame(false, 5);
    Run({{1, kDown}}, 1);
    EXPECT_TRUE(controller->selected);
}

TEST_F(ControlTest, MissingPlayerObjectIsReportedAndPointsLieAtTheCamera) {
    LogCapture log;
    AddController([](PlayerController& made) { made.playerObject = nullptr; });
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "PlayerController: Player object not set! Inputs will not be accurate!"));
    levels->GameDoStart();
    points.clear();
    Run({{1, kDown}}, 1);
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(glm::length(points.front()), 0, 1e-3);  // depth 0: the camera's own position
}

TEST_F(ControlTest, ForcedMoveJumpsAndForcedRotateTurnsThePlayer) {
    AddController();
    SceneObject& spot = engine->CreateObject("Spot");
    spot.GetTransform().SetPosition(Vec3(4, 0, 10));
    controller->ForceMoveToPosition(&spot.GetTransform());
    controller->ForceRotate("0 90 0");
    engine->RunFrames(kFramesPerSecond / 2);
    EXPECT_GT(player->GetTransform().Position().y, 5);  // half way up the 10-unit hop
    engine->RunFrames(kFramesPerSecond / 2 + 2);
    EXPECT_NEAR(glm::distance(player->GetTransform().Position(), Vec3(4, 0, 10)), 0, 1e-3);
    const Vec3 forward = player->GetTransform().Rotation() * Vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(forward, Vec3(1, 0, 0)), 0, 1e-3);
}

}  // namespace
}  // namespace ck
