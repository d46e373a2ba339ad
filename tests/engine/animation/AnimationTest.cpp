#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

namespace ck {
namespace {

constexpr float kFrame = Engine::kDefaultFrameDelta;

constexpr const char* kRider = R"({
    "defaultState": "idle",
    "states": [
        { "name": "idle", "length": 0.5, "loop": true, "events": [ { "t": 0, "call": "Step" } ] },
        { "name": "trickA", "length": 0.25, "next": "idle", "speedParameter": "speedMultiplier",
          "events": [ { "t": 0.1, "call": "TriggerEvent" }, { "t": 0.25, "call": "PlayAudio", "arg": "land" } ] },
        { "name": "winJump", "length": 1, "events": [ { "t": 0.5, "call": "Again", "arg": 2 } ] } ],
    "parameters": [ { "name": "speedMultiplier", "type": "float", "value": 1 },
                    { "name": "hasStarted", "type": "bool", "value": false } ] })";

class AnimationTest : public test::EngineTest {
protected:
    AnimationTest() {
        AnimationPlayer::SetEventDispatcher([this](SceneObject& object, const AnimationEventInfo& event) {
            std::string text = object.Name() + "." + event.call + "@" + std::to_string(Time::FrameCount());
            if (event.arg.kind == ArgKind::String) {
                text += "(" + event.arg.stringValue + ")";
            }
            calls.push_back(text);
            if (event.call == "Again") {
                player->Play("trickA");
            }
        });
        description = AnimationDescription::Parse(kRider, "Rider", "Rider.anim.json");
        player = &engine->CreateObject("Rider").AddComponent<AnimationPlayer>();
        player->description = description;
    }
    ~AnimationTest() override { AnimationPlayer::SetEventDispatcher(nullptr); }

    std::shared_ptr<AnimationDescription> description;
    AnimationPlayer* player = nullptr;
    std::vector<std::string> calls;
};

TEST_F(AnimationTest, PlaysStatesByNameAndCallsTheirEvents) {
    ASSERT_TRUE(description);
    engine->Frame(kFrame);  // starts in the default state; its event at 0 fires on the first tick
    EXPECT_EQ(player->CurrentState(), "idle");
    EXPECT_EQ(calls, std::vector<std::string>{"Rider.Step@1"});

    engine->RunFrames(30);  // each tick advances a frame: idle passes its 0.5 s length in frame 30
    EXPECT_EQ(calls, (std::vector<std::string>{"Rider.Step@1", "Rider.Step@30"}));

    calls.clear();
    ASSERT_TRUE(player->Play("trickA"));
    engine->RunFrames(6);   // 0.1 s
    engine->RunFrames(9);   // 0.25 s: the end, then back to idle
    EXPECT_EQ(calls, (std::vector<std::string>{"Rider.TriggerEvent@37", "Rider.PlayAudio@46(land)"}));
    EXPECT_EQ(player->CurrentState(), "idle");

    LogCapture log;
    EXPECT_FALSE(player->Play("backflip"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "AnimationPlayer on Rider: the animation Rider has no state backflip"));
    EXPECT_EQ(player->CurrentState(), "idle");
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(AnimationTest, SpeedParametersAndStopping) {
    engine->Frame(kFrame);
    player->Play("trickA");
    player->SetFloat("speedMultiplier", 2);
    engine->RunFrames(3);  // 0.05 s at double speed
    EXPECT_NEAR(player->StateTime(), 0.1f, 1e-4f);
    player->speed = 0.5f;
    engine->RunFrames(3);
    EXPECT_NEAR(player->NormalizedTime(), 0.6f, 1e-3f);

    player->SetEnabled(false);  // a disabled player stands still
    engine->RunFrames(10);
    EXPECT_NEAR(player->NormalizedTime(), 0.6f, 1e-3f);
    player->SetEnabled(true);  // and starts over in the default state when enabled again
    EXPECT_EQ(player->CurrentState(), "idle");
    EXPECT_EQ(player->StateTime(), 0.f);
    EXPECT_EQ(player->GetFloat("speedMultiplier"), 2.f);
    player->GetObject().SetActive(false);
    player->Play("trickA");
    player->GetObject().SetActive(true);
    EXPECT_EQ(player->CurrentState(), "idle");
    player->Stop();
    engine->RunFrames(10);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->CurrentState(), "idle");

    // A state without "next" holds its last frame.
    player->speed = 1;
    player->PlayAt("winJump", 0.9f);
    engine->RunFrames(10);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->NormalizedTime(), 1.f);

    EXPECT_FALSE(player->GetBool("hasStarted"));
    player->SetBool("hasStarted", true);
    EXPECT_TRUE(player->GetBool("hasStarted"));
    player->SetInteger("lane", 2);
    EXPECT_EQ(player->GetInteger("lane"), 2);
    EXPECT_EQ(player->GetFloat("unknown"), 0.f);
}

TEST_F(AnimationTest, AnEventThatPlaysAnotherStateStopsTheRestOfTheFrame) {
    engine->Frame(kFrame);
    calls.clear();
    player->Play("winJump");
    engine->RunFrames(30);  // 0.5 s: "Again" plays trickA
    EXPECT_EQ(player->CurrentState(), "trickA");
    EXPECT_EQ(player->StateTime(), 0.f);
    engine->RunFrames(15);
    EXPECT_EQ(calls.front(), "Rider.Again@31");
    EXPECT_EQ(calls.size(), 3u);  // Again, TriggerEvent, PlayAudio
}

TEST(AnimationDescription, ReportsProblemsWithTheirPlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({ "clips": [] })", "bad.anim.json: /: expected an object with a list \"states\""},
        {R"({ "states": [ { "length": 1 } ] })", "bad.anim.json: /states/0: a state needs a \"name\""},
        {R"({ "states": [ { "name": "a" }, { "name": "a" } ] })",
         "bad.anim.json: /states/1/name: a second state \"a\""},
        {R"({ "states": [ { "name": "a", "length": 1, "events": [ { "t": 2, "call": "X" } ] } ] })",
         "bad.anim.json: /states/0/events/0/t: 2 is outside the state's length 1"},
        {R"({ "states": [ { "name": "a", "next": "b" } ] })", "bad.anim.json: /states/0/next: no state \"b\""},
        {R"({ "states": [ { "name": "a" } ], "defaultState": "b" })",
         "bad.anim.json: /defaultState: expected the name of one of the states"},
        {R"({ "states": [], "parameters": [ { "name": "p", "type": "vector" } ] })",
         "bad.anim.json: /parameters/0/type: unknown parameter type \"vector\" (float, int, bool)"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(AnimationDescription::Parse(c.json, "bad", "bad.anim.json"), nullptr) << c.json;
        EXPECT_TRUE(log.Has(LogLevel::Error, c.message)) << c.json << "\n got: "
                                                        << (log.Entries().empty() ? "" : log.Entries()[0].text);
    }
}

}  // namespace
}  // namespace ck
