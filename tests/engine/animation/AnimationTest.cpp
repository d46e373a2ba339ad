/*
 * Runs small JSON animations through a real engine, frame by frame, and checks which events fire,
 * in which frame, and where playback stands afterwards. The fixture parses one description, gives
 * it to a player on an object named Rider and routes its events into a list of strings holding the
 * frame number. Tests therefore depend on exact frame counts from the engine's start. The last two
 * tests need no engine: they call the parser directly, once for values of each kind and once for
 * the message and position of each problem.
 */
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/animation/AnimationTypes.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

// The frame counts below assume 60 frames a second: 6 frames are 0.1 s, 15 are 0.25 s and 30 are
// 0.5 s.
constexpr float kFrame = Engine::kDefaultFrameDelta;

// The three states end in different ways: idle loops, trickA goes on to idle through "next", and
// winJump has neither and stops at its end. Lengths and event times fall on whole frames (idle 30,
// trickA 15 with events at 6 and 15), so changing one moves the frame numbers the tests expect.
constexpr const char* kRider = R"({
    "defaultState": "idle",
    "states": [
        { "name": "idle", "length": 0.5, "loop": true, "events": [ { "t": 0, "call": "Step" } ] },
        { "name": "trickA", "length": 0.25, "next": "idle", "speedParameter": "speedMultiplier",
          "events": [ { "t": 0.1, "call": "TriggerEvent" }, { "t": 0.25, "call": "PlayAudio", "arg": "land" } ] },
        { "name": "winJump", "length": 1, "events": [ { "t": 0.5, "call": "Again", "arg": 2 } ] } ],
    "parameters": [ { "name": "speedMultiplier", "type": "float", "value": 1 },
                    { "name": "hasStarted", "type": "bool", "value": false } ] })";

// The dispatcher is static while the recorded calls belong to one test, so the fixture installs it
// on construction and clears it on destruction.
class AnimationTest : public test::EngineTest {
protected:
    AnimationTest() {
        // Each event becomes one string of object, call and frame, such as "Rider.Step@1". The
        // lambda uses this and player, so it must not be called before the constructor has set
        // player or after the fixture is gone.
        AnimationPlayer::SetEventDispatcher([this](SceneObject& object, const AnimationEventInfo& event) {
            std::string text = object.Name() + "." + event.call + "@" + std::to_string(Time::FrameCount());
            // Only string arguments are added to the text. The integer 2 of "Again" leaves no
            // trace, which is why that call is expected as plain "Rider.Again@31".
            if (event.arg.kind == ArgKind::String) {
                text += "(" + event.arg.stringValue + ")";
            }
            calls.push_back(text);
            // Changes state from inside an event, while the player is still in its tick.
            if (event.call == "Again") {
                player->Play("trickA");
            }
        });
        // The types must be registered before Parse, which reads the JSON through this registry.
        RegisterAnimationTypes(registry);
        description = AnimationDescription::Parse(registry, kRider, "Rider", "Rider.anim.json", problems);
        player = &engine->CreateObject("Rider").AddComponent<AnimationPlayer>();
        player->description = description;
    }
    // Without this the static dispatcher would keep a lambda pointing at a destroyed fixture, and
    // the next player to fire an event would call it.
    ~AnimationTest() override { AnimationPlayer::SetEventDispatcher(nullptr); }

    TypeRegistry registry;
    Diagnostics problems;
    std::shared_ptr<AnimationDescription> description;
    // Not owned here: the component belongs to the object created in the engine.
    AnimationPlayer* player = nullptr;
    std::vector<std::string> calls;
};

TEST_F(AnimationTest, PlaysStatesByNameAndCallsTheirEvents) {
    // Parse returns null on a bad description, so this stops the test before the player is used
    // with nothing to play.
    ASSERT_TRUE(description);
    EXPECT_TRUE(problems.Entries().empty());
    engine->Frame(kFrame);  // starts in the default state; its event at 0 fires on the first tick
    EXPECT_EQ(player->CurrentState(), "idle");
    EXPECT_EQ(calls, std::vector<std::string>{"Rider.Step@1"});

    engine->RunFrames(30);  // each tick advances a frame: idle passes its 0.5 s length in frame 30
    EXPECT_EQ(calls, (std::vector<std::string>{"Rider.Step@1", "Rider.Step@30"}));

    calls.clear();
    ASSERT_TRUE(player->Play("trickA"));
    // Frame 31 has passed, so the sixth frame of trickA is frame 37, where its event at 0.1 s
    // fires.
    engine->RunFrames(6);  // 0.1 s
    engine->RunFrames(9);  // 0.25 s: the end, then back to idle
    // 31 + 15 = 46 is the frame in which trickA ends. Its event at exactly the end still fires,
    // while idle, entered in that same frame, has not yet called Step.
    EXPECT_EQ(calls, (std::vector<std::string>{"Rider.TriggerEvent@37", "Rider.PlayAudio@46(land)"}));
    EXPECT_EQ(player->CurrentState(), "idle");

    LogCapture log;
    // A failed Play leaves the running state alone: it returns false, logs a warning, and idle
    // plays on.
    EXPECT_FALSE(player->Play("backflip"));
    EXPECT_TRUE(
        log.Has(LogLevel::Warning, "AnimationPlayer on Rider: the animation Rider has no state backflip"));
    EXPECT_EQ(player->CurrentState(), "idle");
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(AnimationTest, SpeedParametersAndStopping) {
    engine->Frame(kFrame);
    player->Play("trickA");
    player->SetFloat("speedMultiplier", 2);
    engine->RunFrames(3);  // 0.05 s at double speed
    // 3 frames are 0.05 s, and the parameter named by trickA's "speedParameter" doubles that to
    // 0.1 s of state time.
    EXPECT_NEAR(player->StateTime(), 0.1f, 1e-4f);
    player->speed = 0.5f;
    engine->RunFrames(3);
    // The player's speed and the state's parameter multiply: 0.05 s * 2 * 0.5 adds 0.05 s, giving
    // 0.15 s of a 0.25 s state, or 0.6.
    EXPECT_NEAR(player->NormalizedTime(), 0.6f, 1e-3f);

    player->SetEnabled(false);  // a disabled player stands still
    engine->RunFrames(10);
    EXPECT_NEAR(player->NormalizedTime(), 0.6f, 1e-3f);
    player->SetEnabled(true);  // and starts over in the default state when enabled again
    EXPECT_EQ(player->CurrentState(), "idle");
    EXPECT_EQ(player->StateTime(), 0.f);
    // Restarting resets the state and its time but keeps parameter values that were set earlier.
    EXPECT_EQ(player->GetFloat("speedMultiplier"), 2.f);
    player->GetObject().SetActive(false);
    // A Play on an inactive object does not survive activation, which starts the default state
    // again.
    player->Play("trickA");
    player->GetObject().SetActive(true);
    EXPECT_EQ(player->CurrentState(), "idle");
    player->Stop();
    engine->RunFrames(10);
    EXPECT_FALSE(player->IsPlaying());
    // Stop ends playback without forgetting the state, so CurrentState still names idle.
    EXPECT_EQ(player->CurrentState(), "idle");

    // A state without "next" holds its last frame.
    player->speed = 1;
    // Starting at 0.9 skips the "Again" event at 0.5, which would otherwise switch to trickA. Ten
    // frames add about 0.17 s, past the length of 1, and the time is held at exactly 1.
    player->PlayAt("winJump", 0.9f);
    engine->RunFrames(10);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->NormalizedTime(), 1.f);

    EXPECT_FALSE(player->GetBool("hasStarted"));
    player->SetBool("hasStarted", true);
    EXPECT_TRUE(player->GetBool("hasStarted"));
    // "lane" is not declared in kRider, yet a value set under that name can be read back. A name
    // never set reads as 0.
    player->SetInteger("lane", 2);
    EXPECT_EQ(player->GetInteger("lane"), 2);
    EXPECT_EQ(player->GetFloat("unknown"), 0.f);
}

TEST_F(AnimationTest, AnEventThatPlaysAnotherStateStopsTheRestOfTheFrame) {
    engine->Frame(kFrame);
    // Drops the Step call of frame 1, so that front() below is the first event of winJump.
    calls.clear();
    player->Play("winJump");
    engine->RunFrames(30);  // 0.5 s: "Again" plays trickA
    EXPECT_EQ(player->CurrentState(), "trickA");
    // The new state starts at 0 and gains no time in the frame whose event started it.
    EXPECT_EQ(player->StateTime(), 0.f);
    engine->RunFrames(15);
    EXPECT_EQ(calls.front(), "Rider.Again@31");
    // The 15 frames after the switch cover trickA exactly, so both its events fire, and idle has
    // not yet added a Step.
    EXPECT_EQ(calls.size(), 3u);  // Again, TriggerEvent, PlayAudio
}

// The events stand in the file as C, B, A, D, E to show that parsing sorts them by time. The state
// gives no length, and events up to t 1 are still accepted.
TEST(AnimationDescription, ReadsEventArgumentsAndParameterValuesOfEachKind) {
    TypeRegistry registry;
    RegisterAnimationTypes(registry);
    Diagnostics problems;
    const auto read = AnimationDescription::Parse(registry, R"({ "states": [ { "name": "a", "events": [
        { "t": 0.5, "call": "C" }, { "t": 0.25, "call": "B", "arg": 2.5 }, { "t": 0, "call": "A", "arg": true },
        { "t": 1, "call": "D", "arg": 3 }, { "t": 1, "call": "E", "arg": "hit" } ] } ],
      "parameters": [ { "name": "f", "value": 1.5 }, { "name": "on", "type": "bool", "value": true },
                      { "name": "lane", "type": "int", "value": 2 }, { "name": "unset" } ] })",
                                                  "a", "a.anim.json", problems);
    ASSERT_TRUE(read) << (problems.Entries().empty() ? "" : problems.Entries()[0].ToString());
    std::vector<std::string> order;
    for (const AnimationEventInfo& event : read->Find("a")->events) {
        order.push_back(event.call);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "D", "E"}))
        << "events in time order, ties in file order";
    const auto& events = read->Find("a")->events;
    EXPECT_EQ(events[0].arg.kind, ArgKind::Bool);
    EXPECT_EQ(events[1].arg.floatValue, 2.5f);
    // An event without "arg" gets the kind None, not a zero or an empty string.
    EXPECT_EQ(events[2].arg.kind, ArgKind::None);
    EXPECT_EQ(events[3].arg.intValue, 3);
    EXPECT_EQ(events[4].arg.stringValue, "hit");
    const auto& parameters = read->Parameters();
    ASSERT_EQ(parameters.size(), 4u);
    // "f" names no type and is read as a float.
    EXPECT_EQ(parameters[0].type, AnimationParameterType::Float);
    EXPECT_EQ(parameters[0].StartValue(), 1.5f);
    EXPECT_EQ(parameters[1].type, AnimationParameterType::Bool);
    // StartValue gives every kind as a float: true is 1, the int 2 is 2, and a parameter without a
    // value is 0.
    EXPECT_EQ(parameters[1].StartValue(), 1.f);
    EXPECT_EQ(parameters[2].StartValue(), 2.f);
    EXPECT_EQ(parameters[3].StartValue(), 0.f);
}

// Positions are line and column, both from 1. A bad value is reported where the value starts, a
// missing field where its object starts: the length -1 is at column 40, the state without a name
// at its brace in column 15. Text that breaks off is reported one past its end, here column 15
// after 14 characters.
TEST(AnimationDescription, ReportsProblemsWithTheirPlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({ "clips": [] })",
         "bad.anim.json:1:1: error: an animation description needs \"states\": a list of states"},
        {R"({ "states": [ { "length": 1 } ] })",
         "bad.anim.json:1:15: error: states[0]: a state needs a \"name\""},
        {R"({ "states": [ { "name": "a" }, { "name": "a" } ] })",
         "bad.anim.json:1:42: error: states[1].name: a second state 'a'"},
        {R"({ "states": [ { "name": "a", "length": -1 } ] })",
         "bad.anim.json:1:40: error: states[0].length: expected a number, 0 or more"},
        {R"({ "states": [ { "name": "a", "length": 1, "events": [ { "t": 2, "call": "X" } ] } ] })",
         "bad.anim.json:1:62: error: states[0].events[0].t: 2 is outside the state's length 1"},
        {R"({ "states": [ { "name": "a", "events": [ { "call": "X" } ] } ] })",
         "bad.anim.json:1:42: error: states[0].events[0]: an event needs \"t\" (seconds) and \"call\" (an "
         "operation name)"},
        {R"({ "states": [ { "name": "a", "events": [ { "t": 0, "call": "X", "arg": [1] } ] } ] })",
         "bad.anim.json:1:72: error: states[0].events[0].arg: expected true or false, a number or a string, "
         "got an array"},
        {R"({ "states": [ { "name": "a", "next": "b" } ] })",
         "bad.anim.json:1:38: error: states[0].next: no state 'b'"},
        {R"({ "states": [ { "name": "a" } ], "defaultState": "b" })",
         "bad.anim.json:1:50: error: defaultState: expected the name of one of the states, got 'b'"},
        {R"({ "states": [], "parameters": [ { "name": "p", "type": "vector" } ] })",
         "bad.anim.json:1:56: error: parameters[0].type: 'vector' is no value of AnimationParameterType; "
         "expected one "
         "of float, int, bool"},
        {R"({ "states": [], "parameters": [ { "name": "p", "value": "high" } ] })",
         "bad.anim.json:1:57: error: parameters[0].value: expected a number or true / false, got a string"},
        {R"({ "states": { "name": "a" } })",
         "bad.anim.json:1:13: error: states: expected an array, got an object"},
        {R"([ "idle" ])",
         "bad.anim.json:1:1: error: expected an object with the fields of AnimationDescription, got an "
         "array"},
        {R"({ "states": [ )", "bad.anim.json:1:15: error: not JSON:"},
    };
    TypeRegistry registry;
    RegisterAnimationTypes(registry);
    for (const Case& c : cases) {
        // A fresh list for each case keeps a message from an earlier case from satisfying a later
        // one.
        Diagnostics problems;
        EXPECT_EQ(AnimationDescription::Parse(registry, c.json, "bad", "bad.anim.json", problems), nullptr)
            << c.json;
        EXPECT_TRUE(problems.Contains(c.message))
            << c.json << "\n got: " << (problems.Entries().empty() ? "" : problems.Entries()[0].ToString());
    }
}

}  // namespace
}  // namespace ck
