/*
 * Runs input through a real engine and checks what game code sees of it, frame by frame. Scripted
 * tests parse JSON, hand the script to the InputSystem and run frames, while a component copies
 * the input state in each tick so that any frame can be looked up afterwards. Others feed the
 * InputSystem from code, or step single frames and query Input in between. The InputScript tests
 * need no engine: they parse good and bad scripts and check the events, or the wording and place
 * of each problem.
 */
#include "casualkit/engine/camera/Camera.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/input/Input.h"
#include "casualkit/engine/input/InputScript.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/input/InputTypes.h"
#include "casualkit/engine/input/PointerEvent.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/AdSimulator.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/WallClock.h"
#include "support/AdRecorder.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace ck {
namespace {

// What one frame's tick saw.
struct Seen {
    std::int64_t frame = 0;
    bool down = false;
    bool held = false;
    bool up = false;
    Vec3 position{0};
    std::vector<Touch> touches;
};

// Takes a copy in every tick, because Input only answers for the current frame, while the tests
// run many frames first and look back afterwards.
class InputRecorder : public Component {
public:
    // One entry per tick in frame order; InputTest::Frame relies on entry n - 1 belonging to frame
    // n.
    std::vector<Seen> frames;

protected:
    void OnTick() override {
        // The values fill Seen's members by position. Three of them are bools side by side, so
        // swapping two would still compile and mix up down, held and up.
        Seen seen{Time::FrameCount(),    Input::GetPointerDown(),  Input::GetPointer(),
                  Input::GetPointerUp(), Input::PointerPosition(), {}};
        for (int i = 0; i < Input::TouchCount(); ++i) {
            seen.touches.push_back(Input::GetTouch(i));
        }
        frames.push_back(seen);
    }
};

// The registry lives only for this call, so the script is used after its registry is gone. The
// name test.json is made up; it is what the expected messages below begin with. An empty result
// means that the script was refused.
std::optional<InputScript> ParseScript(std::string_view json, Diagnostics& problems) {
    TypeRegistry registry;
    RegisterInputTypes(registry);
    return InputScript::Parse(registry, std::string(json), "test.json", problems);
}

class InputTest : public test::EngineTest {
protected:
    // The base class is built first, so engine already exists here. Adding the recorder before any
    // frame has run makes frame 1 its first entry.
    InputTest() { recorder = &engine->CreateObject("Recorder").AddComponent<InputRecorder>(); }

    // The ASSERT leaves before an empty optional would be dereferenced. The list of problems must
    // be empty too, so a mere warning, such as one for a misspelt field, also fails the test.
    void Play(std::string_view json) {
        Diagnostics problems;
        auto script = ParseScript(json, problems);
        ASSERT_TRUE(script.has_value());
        EXPECT_TRUE(problems.Entries().empty());
        engine->GetSystem<InputSystem>()->Play(std::move(*script));
    }
    // Frames count from 1 and the vector from 0: Frame(3) reads entry 2. For a frame that was not
    // run, at() throws instead of reading past the end.
    const Seen& Frame(std::int64_t frame) const {
        return recorder->frames.at(static_cast<std::size_t>(frame - 1));
    }

    InputRecorder* recorder = nullptr;
};

TEST_F(InputTest, PointerHeldOverSeveralFramesGoesDownAndUpOnce) {
    // At 60 frames a second, t = 0.05 is frame 3, 0.1 frame 6 and 0.2 frame 12.
    Play(R"({ "events": [
        { "t": 0.05, "pointer": "down", "x": 540, "y": 960 },
        { "t": 0.1, "pointer": "move", "x": 600, "y": 900 },
        { "t": 0.2, "pointer": "up" } ] })");
    // Two frames beyond the release in frame 12, so that frame 13 can show the up flag cleared
    // again.
    engine->RunFrames(14);

    EXPECT_FALSE(Frame(2).held);
    EXPECT_TRUE(Frame(3).down);
    EXPECT_TRUE(Frame(3).held);
    EXPECT_EQ(Frame(3).position, Vec3(540, 960, 0));
    // Frames 4 to 11 lie strictly between press and release. The move in frame 6 is among them and
    // must raise neither flag.
    for (std::int64_t frame = 4; frame < 12; ++frame) {
        EXPECT_TRUE(Frame(frame).held) << frame;
        EXPECT_FALSE(Frame(frame).down) << frame;
        EXPECT_FALSE(Frame(frame).up) << frame;
    }
    EXPECT_EQ(Frame(6).position, Vec3(600, 900, 0));
    EXPECT_TRUE(Frame(12).up);
    // The release frame reports up without held, whereas the press frame reports down together
    // with held.
    EXPECT_FALSE(Frame(12).held);
    EXPECT_EQ(Frame(12).position, Vec3(600, 900, 0));  // released where it was
    EXPECT_FALSE(Frame(13).up);
    EXPECT_TRUE(engine->GetSystem<InputSystem>()->IsScriptDone());
}

TEST_F(InputTest, TwoTouchesKeepTheirIdsAndPhases) {
    // At 60 frames a second these events fall in frames 3, 6 and 9. The second names only touch 1,
    // so touch 0 has to be carried on without an event of its own.
    Play(R"({ "events": [
        { "t": 0.05, "touches": [ { "id": 0, "phase": "began", "x": 100, "y": 200 },
                                  { "id": 1, "phase": "began", "x": 900, "y": 200 } ] },
        { "t": 0.1, "touches": [ { "id": 1, "phase": "moved", "x": 880, "y": 260 } ] },
        { "t": 0.15, "touches": [ { "id": 0, "phase": "ended", "x": 100, "y": 200 },
                                  { "id": 1, "phase": "ended", "x": 880, "y": 260 } ] } ] })");
    engine->RunFrames(10);

    // An ASSERT, since the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(Frame(3).touches.size(), 2u);
    EXPECT_EQ(Frame(3).touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(Frame(3).touches[1].id, 1);
    // The first touch is the primary pointer.
    EXPECT_TRUE(Frame(3).down);
    EXPECT_EQ(Frame(3).position, Vec3(100, 200, 0));

    // No event falls in frame 4, yet both touches stay listed: a touch lasts from began to ended,
    // and without news it is stationary.
    ASSERT_EQ(Frame(4).touches.size(), 2u);
    EXPECT_EQ(Frame(4).touches[0].phase, TouchPhase::Stationary);

    ASSERT_EQ(Frame(6).touches.size(), 2u);
    EXPECT_EQ(Frame(6).touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(Frame(6).touches[1].phase, TouchPhase::Moved);
    // Measured from the touch's earlier place: 880 - 900 = -20 and 260 - 200 = 60.
    EXPECT_EQ(Frame(6).touches[1].deltaPosition, Vec2(-20, 60));
    EXPECT_TRUE(Frame(6).held);

    // An ended touch is still listed in the frame in which it ends, so that game code can see the
    // phase; it is gone one frame later.
    ASSERT_EQ(Frame(9).touches.size(), 2u);
    EXPECT_EQ(Frame(9).touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Frame(9).touches[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame(9).up);
    EXPECT_TRUE(Frame(10).touches.empty());
}

TEST_F(InputTest, KeyDownAndUpInOneFrameReportBoth) {
    // Events with the same time are played in one frame in the order written. Escape is up again
    // before anyone can query it, so only the down and up flags tell of the press.
    Play(R"({ "events": [ { "t": 0.05, "key": "down", "code": "Escape" },
                          { "t": 0.05, "key": "up", "code": "Escape" },
                          { "t": 0.1, "key": "down", "code": "R" } ] })");
    engine->RunFrames(2);
    // Single frames here, because the flags are read outside a tick: they keep their values after
    // Frame returns, until the next frame replaces them.
    engine->Frame(Engine::kDefaultFrameDelta);  // frame 3
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Frame 4 brings no event; the one-frame flags must drop by themselves.
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    engine->RunFrames(2);  // frame 6: R goes down and stays held
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
}

TEST_F(InputTest, HorizontalAxisFromScriptAndKeys) {
    // An event at time 0 is due in the very first frame.
    Play(R"({ "events": [ { "t": 0, "axis": "Horizontal", "value": 0.5 } ] })");
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f);  // exactly: a control that needs "above 0.5" sees no move

    auto& input = *engine->GetSystem<InputSystem>();
    // A held D adds 1 to the axis and a held LeftArrow takes 1 away, on top of the value set for
    // the axis itself.
    input.KeyDown(KeyCode::D);
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);  // 0.5 + 1, clamped
    // Puts the set value back to 0 so that only the keys count: +1 and -1 give 0, and once D is
    // let go the -1 of LeftArrow remains.
    input.SetAxis("Horizontal", 0);
    input.KeyDown(KeyCode::LeftArrow);
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);  // right and left cancel
    input.KeyUp(KeyCode::D);
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.f);

    // The capture must exist before the query whose warning it is to hear. An unknown axis still
    // answers, with 0.
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.f);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Input axis Sideways is not set up"));
}

TEST_F(InputTest, RealTimeEventsArriveWhileGameTimeStands) {
    // With a scale of 0 the frames add nothing to game time but still add to real time. After
    // three frames of 1/60 s, "rt" has reached 0.05 and "t" has not moved.
    Time::SetTimeScale(0);
    Play(R"({ "events": [ { "rt": 0.05, "key": "down", "code": "P" },
                          { "t": 0.05, "key": "down", "code": "Q" } ] })");
    engine->RunFrames(3);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    // The event for Q still waits for game time, so the script is not done, however many frames
    // have run.
    EXPECT_FALSE(engine->GetSystem<InputSystem>()->IsScriptDone());
}

TEST_F(InputTest, AClockEventMovesTheWallClockInItsFrame) {
    std::string why;
    // Pins the clock to a known instant, so that whole strings can be compared. The result of
    // Parse is dereferenced unchecked, so the text must be a valid time.
    WallClock::Set(*WallClock::Parse("2026-12-24T23:30:00+08:00", why));
    // Frames of 0.5 s step the clock as they go; each event moves it once, in the frame it is due.
    Play(R"({ "events": [ { "t": 1.0, "clock": "+10m" }, { "t": 2.0, "clock": "-1d" } ] })");
    // Half a second has passed, but the text shows whole seconds only: 23:30:00.5 reads 23:30:00.
    engine->Frame(0.5f);
    EXPECT_EQ(WallClock::FormatNow(), "2026-12-24T23:30:00+08:00");
    // Three frames make 1.5 s, and the event at 1.0 has added ten minutes: 23:40:01.5, shown as
    // 23:40:01.
    engine->RunFrames(2, 0.5f);
    EXPECT_EQ(WallClock::FormatNow(), "2026-12-24T23:40:01+08:00");
    // Seven frames make 3.5 s. The event at 2.0 has taken off a day once; had it been applied
    // again in later frames, the date would be earlier still.
    engine->RunFrames(4, 0.5f);
    EXPECT_EQ(WallClock::FormatNow(), "2026-12-23T23:40:03+08:00");
    // The clock is set through static functions and not through this test's engine, so it is
    // handed back for the tests that follow. The EXPECTs above do not end the test when they fail,
    // so this line is still reached.
    WallClock::UseSystemClock();
}

TEST_F(InputTest, CodeFedInputTakesEffectAtTheNextFrame) {
    auto& input = *engine->GetSystem<InputSystem>();
    input.PointerDown({10, 20});
    EXPECT_FALSE(Input::GetPointer());
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_TRUE(Input::GetPointerDown());
    input.PointerMove({15, 28});
    engine->Frame(Engine::kDefaultFrameDelta);
    // The step from (10, 20) to (15, 28).
    EXPECT_EQ(Input::PointerDelta(), Vec2(5, 8));
    EXPECT_TRUE(Input::CursorVisible());
    // Unlike fed input, this takes effect at once, with no frame in between.
    Input::SetCursorVisible(false);
    EXPECT_FALSE(Input::CursorVisible());
}

// Notes the pointer hooks its object gets, as a drag handle would use them.
class Draggable : public Component {
public:
    std::vector<std::string> calls;
    Vec3 grabbedAt{0};

protected:
    void OnPointerDown(const PointerEvent& event) override {
        // The frame number in the entry lets a test check when a call came as well as in which
        // order.
        calls.push_back("down@" + std::to_string(Time::FrameCount()));
        grabbedAt = event.worldPoint;
    }
    void OnPointerDrag(const PointerEvent& event) override {
        calls.push_back("drag@" + std::to_string(Time::FrameCount()) + " dx " +
                        std::to_string(int(event.delta.x)));
    }
    void OnPointerUp(const PointerEvent& event) override {
        calls.push_back("up@" + std::to_string(Time::FrameCount()) + " x " +
                        std::to_string(int(event.position.x)));
    }
};

TEST_F(InputTest, APressOnAColliderReachesItsObjectUntilTheRelease) {
    SceneObject& cameraObject = engine->CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    // The camera stands 10 units before the box, which lies at the origin, so a press at the
    // screen's centre meets the face at z = -0.5 first.
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>();
    SceneObject& box = engine->CreateObject("Box");
    box.AddComponent<BoxCollider>();
    Draggable& drag = box.AddComponent<Draggable>();
    Draggable& other = engine->CreateObject("Other").AddComponent<Draggable>();  // no collider: never hit

    auto& input = *engine->GetSystem<InputSystem>();
    input.PointerDown({540, 960});  // the screen's centre: straight at the box
    engine->Frame(Engine::kDefaultFrameDelta);
    input.PointerMove({600, 960});
    engine->Frame(Engine::kDefaultFrameDelta);
    input.PointerMove({1000, 100});  // off the box: the drag stays with it
    // The move and the release fall in one frame. No drag is expected for it, only the up call,
    // which already carries the new x of 1000.
    input.PointerUp();
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_EQ(drag.calls, (std::vector<std::string>{"down@1", "drag@2 dx 60", "up@3 x 1000"}));
    EXPECT_NEAR(drag.grabbedAt.z, -0.5f, 1e-3f);  // the near face of the unit box
    EXPECT_TRUE(other.calls.empty());

    // Empties the record so that any call found below must come from the second press. It also
    // shows that the box, released in frame 3, no longer receives the pointer.
    drag.calls.clear();
    input.PointerDown({100, 100});  // misses
    input.PointerUp();
    engine->Frame(Engine::kDefaultFrameDelta);
    EXPECT_TRUE(drag.calls.empty());
}

TEST(InputScript, ReadsAFile) {
    test::TempFolder folder;
    const auto path = folder.Path() / "input.json";
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before Load opens it.
    std::ofstream(path)
        << R"({ "events": [ { "t": 1.5, "click": "Canvas/PlayButton", "scene": "GameMainMenu" },
        { "t": 2, "input": "Canvas/Level", "text": "12" } ] })";
    TypeRegistry registry;
    RegisterInputTypes(registry);
    Diagnostics problems;
    const auto script = InputScript::Load(registry, path, problems);
    ASSERT_TRUE(script.has_value());
    ASSERT_EQ(script->Events().size(), 2u);
    // 1.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(script->Events()[0].time, 1.5);
    EXPECT_EQ(script->Events()[0].event.kind, InputEventKind::Click);
    EXPECT_EQ(script->Events()[0].event.name, "Canvas/PlayButton");
    EXPECT_EQ(script->Events()[0].event.scene, "GameMainMenu");
    EXPECT_EQ(script->Events()[1].event.text, "12");
}

TEST(InputScript, ReportsEveryBadEventWithItsPlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message starts with line and column, both counted from 1. A missing field is placed at
    // the brace of its object, as in column 15 for the first event, and a bad value at the value
    // itself, as in column 48 for "Esc". A move needs both coordinates; a press may leave out
    // both, but not just one.
    const Case cases[] = {
        {"{ not json", "test.json:1:3: error: not JSON:"},
        {R"({ "moves": [] })", "test.json:1:1: error: expected an object with a list \"events\""},
        {R"({ "events": [ { "pointer": "down" } ] })", "test.json:1:15: error: events[0]: \"t\" is missing"},
        {R"({ "events": [ { "t": 1, "key": "down", "code": "Esc" } ] })",
         "test.json:1:48: error: events[0].code: 'Esc' is no value of KeyCode; expected one of None, "
         "Backspace,"},
        {R"({ "events": [ { "t": 1, "key": "down" } ] })",
         "test.json:1:15: error: events[0]: \"code\" is missing"},
        {R"({ "events": [ { "t": 1, "pointer": "press" } ] })",
         "test.json:1:36: error: events[0].pointer: 'press' is no value of PointerAction; expected one of "
         "down, move, up"},
        {R"({ "events": [ { "t": 1, "pointer": "move", "x": 3 } ] })",
         "test.json:1:15: error: events[0]: \"y\" is missing"},
        {R"({ "events": [ { "t": 1, "pointer": "down", "y": 3 } ] })",
         "test.json:1:15: error: events[0]: \"x\" and \"y\" go together"},
        {R"({ "events": [ { "t": 1, "touches": [ { "id": 0, "phase": "held", "x": 1, "y": 2 } ] } ] })",
         "test.json:1:58: error: events[0].touches[0].phase: 'held' is no value of TouchPhase; expected one "
         "of began, "
         "moved, stationary, ended, canceled, cancelled"},
        {R"({ "events": [ { "t": 1, "touches": [ { "id": 0, "x": 1, "y": 2 } ] } ] })",
         "test.json:1:38: error: events[0].touches[0]: \"phase\" is missing"},
        {R"({ "events": [ { "t": -1, "axis": "Horizontal", "value": 1 } ] })",
         "test.json:1:22: error: events[0].t: a time must not be negative"},
        {R"({ "events": [ { "t": 1, "axis": "Horizontal" } ] })",
         "test.json:1:15: error: events[0]: \"value\" is missing"},
        {R"({ "events": [ { "t": 1, "input": "Canvas/Level" } ] })",
         "test.json:1:15: error: events[0]: \"text\" is missing"},
        {R"({ "events": [ { "t": "soon", "click": "Canvas/Play" } ] })",
         "test.json:1:22: error: events[0].t: expected a number, got a string"},
        {R"({ "events": [ { "t": 1, "jump": true } ] })",
         "test.json:1:15: error: events[0]: expected one of \"pointer\", \"key\", \"touches\", \"axis\", "
         "\"click\", \"input\", \"ad\", "
         "\"clock\""},
        {R"({ "events": [ { "t": 1, "clock": "10 minutes" } ] })",
         "test.json:1:34: error: events[0].clock: \"10 minutes\" is not a shift of the clock such as +10m, "
         "-2h, 30s or 1.5d"},
        // Out of range: a float cast to an int id used to be undefined behaviour.
        {R"({ "events": [ { "t": 1, "touches": [ { "id": 1e30, "phase": "began", "x": 1, "y": 2 } ] } ] })",
         "test.json:1:46: error: events[0].touches[0].id: the number is outside -2147483648..2147483647"},
        {R"({ "events": [ { "t": 1, "pointer": "down", "x": 3e39, "y": 1 } ] })",
         "test.json:1:49: error: events[0].x: the number is too large for a float"},
        {R"({ "events": [ { "t": 1, "ad": "watched" } ] })",
         "test.json:1:31: error: events[0].ad: 'watched' is no value of AdAction; expected one of finished, "
         "skipped, failed, ready, unready"},
        {R"({ "events": [ 3 ] })",
         "test.json:1:15: error: events[0]: expected an object with the fields of InputEventInfo, got a "
         "number"},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, or a message left from an earlier one could satisfy a later
        // check.
        Diagnostics problems;
        EXPECT_FALSE(ParseScript(c.json, problems).has_value()) << c.json;
        // Some expected messages stop in the middle of a list, so finding the text within an entry
        // has to be enough. On failure the first problem is printed, if there is one.
        EXPECT_TRUE(problems.Contains(c.message))
            << c.json << "\n got: " << (problems.Entries().empty() ? "" : problems.Entries()[0].ToString());
    }
}

TEST_F(InputTest, AdEventsSteerTheAdSimulatorWhenTheirTimeComes) {
    AdService::Install(nullptr);
    // The three events at time 0 are all played in frame 1. An event without a placement is not
    // tied to one, and the last waits for a full second of game time.
    Play(R"({ "events": [ { "t": 0, "ad": "skipped", "placement": "rewardedVideo" },
                          { "t": 0, "ad": "failed" },
                          { "t": 0, "ad": "unready", "placement": "banner" },
                          { "t": 1, "ad": "unready" } ] })");
    engine->RunFrames(1);
    AdSimulator& simulator = *AdService::Simulator();
    EXPECT_FALSE(simulator.IsReady("banner"));
    EXPECT_TRUE(simulator.IsReady("interstatial"));
    test::AdRecorder listener;
    simulator.AddListener(listener);
    // The unnamed "failed" goes to the first show, and "skipped" waits for rewardedVideo. Each
    // outcome is used up by one show, so the second rewardedVideo finishes normally.
    for (const char* placement : {"interstatial", "rewardedVideo", "rewardedVideo"}) {
        simulator.Show(placement);
    }
    simulator.Update();
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"start interstatial", "finish interstatial failed",
                                        "start rewardedVideo", "finish rewardedVideo skipped",
                                        "start rewardedVideo", "finish rewardedVideo finished"}));
    // 61 frames in all, just past the event at 1 s, which is due in frame 60.
    engine->RunFrames(60);
    EXPECT_FALSE(simulator.IsReady("interstatial"));  // the last event: every placement
    // The simulator was given the local listener itself, so it is taken off before that goes out
    // of scope.
    simulator.RemoveListener(listener);
    AdService::Install(nullptr);
}

TEST(InputScript, ReportsAllProblemsOfAFileNotOnlyTheFirst) {
    Diagnostics problems;
    // Parsing goes on after a bad event. A parser that stopped at the first problem would count 1
    // here.
    EXPECT_FALSE(ParseScript(R"({ "events": [ { "t": 1, "key": "down", "code": "Esc" },
                                             { "t": 2, "pointer": "hover" }, { "t": 3, "pointer": "move" } ] })",
                             problems));
    EXPECT_EQ(problems.ErrorCount(), 4u);  // the code, the action, and the move's "x" and "y"
}

TEST(InputScript, AnUnknownKeyIsAWarningAndTheScriptStillPlays) {
    Diagnostics problems;
    const auto script =
        ParseScript(R"({ "events": [ { "t": 1, "click": "Canvas/Play", "scen": "Menu" } ] })", problems);
    ASSERT_TRUE(script.has_value());
    EXPECT_TRUE(problems.Contains(
        "test.json:1:57: warning: events[0]: InputEventInfo has no field 'scen'; did you mean "
        "'scene'?"));
    // The misspelt field is only reported with a suggestion; its value is not taken over into
    // scene.
    EXPECT_EQ(script->Events()[0].event.scene, "");
}

}  // namespace
}  // namespace ck
