/*
 * Drives the behaviours that switch, announce, stack, blink or reveal scene objects, by building a
 * small scene, advancing engine time and checking the state that results. Wired events append a
 * name to one shared list, so a single comparison checks which events fired, in what order and how
 * often. Times are checked just before and just after a deadline, which keeps the checks off the
 * exact frame of a change. Components that act on activation go on dormant objects, which are
 * woken after their fields are set. A log capture has to exist before the calls whose errors it
 * counts.
 */
#include "behaviours/MoverFixture.h"
#include "casualkit/behaviours/BlinkObject.h"
#include "casualkit/behaviours/DisableObjectOnActive.h"
#include "casualkit/behaviours/ObjectActiveToggler.h"
#include "casualkit/behaviours/ObjectBroadcast.h"
#include "casualkit/behaviours/ObjectEnableEvent.h"
#include "casualkit/behaviours/ObjectListener.h"
#include "casualkit/behaviours/ObjectSet.h"
#include "casualkit/behaviours/ObjectStack.h"
#include "casualkit/behaviours/SetReveal.h"
#include "casualkit/behaviours/TextRandomizer.h"
#include "casualkit/behaviours/UnparentOnActive.h"
#include "casualkit/core/SceneStartEvent.h"
#include "casualkit/engine/animation/AnimationDescription.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/render/Material.h"
#include "casualkit/engine/render/MeshPrimitives.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ck {
namespace {

class WiringTest : public test::MoverTest {
protected:
    // Records the order in which wired events fire.
    std::vector<std::string> fired;
    // The returned listener owns its copy of the text but holds a bare pointer to the fixture, so
    // it must not fire after the fixture is gone.
    auto Note(std::string what) {
        return [this, what = std::move(what)] { fired.push_back(what); };
    }
};

// Starts with one object on and one off. A flip keeps the two opposite and a forced toggle makes
// them equal, so the final states tell which of the two happened.
class ActiveTogglerTest : public WiringTest {
protected:
    ActiveTogglerTest() {
        lamp = &engine->CreateObject("Lamp");
        shade = &engine->CreateObject("Shade");
        shade->SetActive(false);
        toggler = &AddMover<ObjectActiveToggler>(
            [&](ObjectActiveToggler& t) {
                // The lamp has to come first: the first entry decides whether the on or the off
                // event fires.
                t.objectsToToggle = {lamp, shade};
                // With waits between 1 and 1.5 s, nothing may happen by 0.95 s and one flip must
                // have happened by 1.55 s.
                t.minRandomTimeToToggle = 1;
                t.maxRandomTimeToToggle = 1.5f;
            },
            {}, "LampTimer");
        // The general event and the on/off events share one list, so the tests also pin that
        // "toggled" comes before "on" or "off".
        toggler->onToggledObjects.AddListener(Note("toggled"));
        toggler->onToggledOn.AddListener(Note("on"));
        toggler->onToggledOff.AddListener(Note("off"));
    }
    SceneObject* lamp = nullptr;
    SceneObject* shade = nullptr;
    ObjectActiveToggler* toggler = nullptr;
};

TEST_F(ActiveTogglerTest, TheTimerFlipsEachObjectAfterARandomWaitAndTheFirstDecidesTheEvent) {
    toggler->StartToggleTimer();
    engine->RunSeconds(0.95);
    EXPECT_TRUE(fired.empty());
    engine->RunSeconds(0.6);  // 1.55 s: past the longest wait
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_TRUE(shade->ActiveSelf());
    // The shade went on in the same flip, yet only "off" is recorded, because the lamp is first in
    // the list.
    EXPECT_EQ(fired, (std::vector<std::string>{"toggled", "off"}));
    engine->RunSeconds(1.5);  // looping: a second flip within the next 1.5 s
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_EQ(fired, (std::vector<std::string>{"toggled", "off", "toggled", "on"}));
    toggler->StartToggleTimer();  // a restart replaces the timer rather than adding one
    engine->RunSeconds(1.55);
    // Four entries from before plus the two of one flip. The new timer cannot flip twice in 1.55
    // s, since two waits take at least 2 s.
    EXPECT_EQ(fired.size(), 6u);
}

TEST_F(ActiveTogglerTest, AForcedToggleSetsEveryObjectAndTheLoopingTimerTogglesThemBackLater) {
    toggler->StartToggleTimer();
    engine->RunSeconds(0.5);
    toggler->ForceToggle(false);
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_FALSE(shade->ActiveSelf());
    EXPECT_EQ(fired, (std::vector<std::string>{"toggled", "off"}));
    // This is 1.45 s after the first start but only 0.95 s after the forced toggle, so a timer
    // restarted there cannot have fired yet.
    engine->RunSeconds(0.95);  // the timer restarted at the forced toggle
    EXPECT_EQ(fired.size(), 2u);
    // Now 1.55 s after the forced toggle. Both objects were off, so this flip turns both on
    // instead of leaving them opposite.
    engine->RunSeconds(0.6);
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_TRUE(shade->ActiveSelf());
    EXPECT_EQ(fired.back(), "on");
}

TEST_F(ActiveTogglerTest, DelayForceOnForcesOnAfterTheDelayWithoutALoop) {
    toggler->loopRandomizer = false;
    toggler->ForceToggle(false);
    toggler->DelayForceOn(0.5f);
    // The two checks sit at 0.45 s and 0.55 s, on either side of the 0.5 s delay.
    engine->RunSeconds(0.45);
    EXPECT_FALSE(lamp->ActiveSelf());
    engine->RunSeconds(0.1);
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_TRUE(shade->ActiveSelf());
    // Without the loop, the restarted timer flips once more and then stops.
    engine->RunSeconds(1.55);
    EXPECT_FALSE(lamp->ActiveSelf());
    // Three more seconds are twice the longest wait, enough for a looping timer to show itself.
    // The list then holds three pairs: the forced off, the delayed on and the one last flip.
    engine->RunSeconds(3);
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_EQ(fired, (std::vector<std::string>{"toggled", "off", "toggled", "on", "toggled", "off"}));
}

TEST_F(WiringTest, AnEmptyToggleListLogsAndDoesNothing) {
    LogCapture logs;
    // The object's name matters here, because the expected error quotes it.
    ObjectActiveToggler& empty = AddMover<ObjectActiveToggler>({}, {}, "EmptyTimer");
    empty.onToggledObjects.AddListener(Note("toggled"));
    empty.StartToggleTimer();
    empty.ForceToggle(true);
    empty.DelayForceOn(0.1f);
    engine->RunSeconds(6);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(logs.Has(LogLevel::Error, "ObjectActiveToggler: objectsToToggle of EmptyTimer is empty"));
    // Three calls give three errors in total, and the 6 s of running add none.
    EXPECT_EQ(logs.Count(LogLevel::Error), 3u);
}

TEST_F(WiringTest, ABroadcastReachesExactlyTheListenersOfItsIdPresentWhenItWasMade) {
    LogCapture logs;
    struct Entry {
        const char* name;
        const char* id;
    };
    // The ids differ from "heart" by case, by a trailing space or entirely, so only an exact
    // comparison gives the expected list.
    for (const Entry& e : {Entry{"HeartA", "heart"}, Entry{"Coin", "coin"}, Entry{"Shout", "Heart"},
                           Entry{"HeartB", "heart"}, Entry{"Padded", "heart "}}) {
        ObjectListener& listener =
            AddMover<ObjectListener>([&](ObjectListener& l) { l.id = e.id; }, {}, e.name);
        listener.onCall.AddListener(Note(e.name));
    }
    // targetId keeps its default here, and the expected list depends on that default matching
    // "heart".
    ObjectBroadcast& broadcast = AddMover<ObjectBroadcast>({}, {}, "Beat");
    // Has the right id but is created after the broadcaster. Its absence from the result shows
    // that the listeners are gathered when the broadcaster is made, not when it calls.
    ObjectListener& late = AddMover<ObjectListener>([](ObjectListener& l) { l.id = "heart"; }, {}, "Late");
    late.onCall.AddListener(Note("Late"));
    broadcast.CallListeners();
    EXPECT_EQ(fired, (std::vector<std::string>{"HeartA", "HeartB"}));
    // Calling the late listener directly proves that its event is wired, so its silence above
    // comes from the order of creation alone.
    late.DoCall();
    EXPECT_EQ(fired.back(), "Late");

    ObjectBroadcast& nobody =
        AddMover<ObjectBroadcast>([](ObjectBroadcast& b) { b.targetId = "ghost"; }, {}, "Echo");
    nobody.CallListeners();
    EXPECT_TRUE(
        logs.Has(LogLevel::Error, "ObjectBroadcast: Echo found no ObjectListener with the id \"ghost\""));
}

TEST_F(WiringTest, AnObjectSetSwitchesAllItsObjectsAndAnEmptySetLogs) {
    LogCapture logs;
    SceneObject& a = engine->CreateObject("A");
    SceneObject& b = engine->CreateObject("B");
    // An ObjectSet is used as a plain value here, not added to a scene object, so the error for an
    // empty one names it by its id.
    ObjectSet set;
    set.id = "rocks";
    set.objects = {&a, &b};
    set.EnableSet(false);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    set.EnableSet(true);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    ObjectSet empty;
    empty.id = "nothing";
    empty.EnableSet(true);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "ObjectSet: the set \"nothing\" has no objects"));
}

// One row of the stacking table. There is no upward flag for z, and the row that stacks along z
// expects the crate on the positive side.
struct StackCase {
    const char* name;
    bool stackX, stackY, stackZ;
    bool upwardX, upwardY;
    Vec3 expected;
};

class ObjectStackPlacing : public WiringTest, public ::testing::WithParamInterface<StackCase> {};

// A 1-unit cube placed by a 2-unit cube whose pivot is at (0, 0, 5).
TEST_P(ObjectStackPlacing, PutsTheCentresHalfOfBothSizesApartOnEachEnabledAxis) {
    const StackCase& c = GetParam();
    SceneObject& base = engine->CreateObject("Base");
    base.GetTransform().SetPosition({0, 0, 5});
    // Scale 2 gives the base a half size of 1, against 0.5 for the crate. The expected offsets are
    // built from these two numbers.
    base.GetTransform().SetLocalScale(Vec3(2));
    base.AddComponent<MeshRenderer>().mesh = MeshPrimitives::Cube();
    SceneObject& crate = engine->CreateObject("Crate");
    // The start differs from the expected position on all three axes in every row, so an axis that
    // is not written shows up as 9.
    crate.GetTransform().SetPosition({9, 9, 9});
    crate.AddComponent<MeshRenderer>().mesh = MeshPrimitives::Cube();
    ObjectStack& stack = AddMover<ObjectStack>([&](ObjectStack& s) {
        s.stackX = c.stackX;
        s.stackY = c.stackY;
        s.stackZ = c.stackZ;
        s.upwardX = c.upwardX;
        s.upwardY = c.upwardY;
    });
    stack.StackObject(&base, &crate);
    EXPECT_EQ(crate.GetTransform().Position(), c.expected);
    // StackObject also leaves the stacked object in objToStack, although the test never sets that
    // field.
    EXPECT_EQ(stack.objToStack.Get(), &crate);
}

// An enabled upward axis adds both half sizes: 0 + 1 + 0.5 = 1.5, or 5 + 1.5 = 6.5 along z.
// Without upward the crate's half size is subtracted, 0 + 1 - 0.5 = 0.5, which puts the far faces
// of both cubes level. A disabled axis takes the base's pivot coordinate, such as 5 in z.
INSTANTIATE_TEST_SUITE_P(
    Axes, ObjectStackPlacing,
    ::testing::Values(StackCase{"OnTop", false, true, false, true, true, {0, 1.5f, 5}},
                      StackCase{"YNotUpward", false, true, false, true, false, {0, 0.5f, 5}},
                      StackCase{"BesideInX", true, false, false, true, true, {1.5f, 0, 5}},
                      StackCase{"XNotUpwardAndY", true, true, false, false, true, {0.5f, 1.5f, 5}},
                      StackCase{"AlongZ", false, false, true, true, true, {0, 0, 6.5f}},
                      StackCase{"NoAxisTakesThePivot", false, false, false, true, true, {0, 0, 5}}),
    test::CaseName{});

TEST_F(WiringTest, StackingWithoutAMeshLogsNoMeshAndMovesNothing) {
    LogCapture logs;
    SceneObject& base = engine->CreateObject("Base");
    base.AddComponent<MeshRenderer>().mesh = MeshPrimitives::Cube();
    SceneObject& bare = engine->CreateObject("Bare");
    bare.GetTransform().SetPosition({3, 3, 3});
    ObjectStack& stack = AddMover<ObjectStack>();
    // The base has a mesh, so the missing one is the crate's. The next call passes no base at all
    // and has to end in an error as well, not in a crash.
    stack.StackObject(&base, &bare);
    stack.StackObject(nullptr, &bare);
    EXPECT_EQ(bare.GetTransform().Position(), Vec3(3));
    EXPECT_EQ(logs.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "No mesh!"));
}

TEST_F(WiringTest, EnableEventsDisableAfterADurationAndUnparentOnEveryActivation) {
    // Created dormant so that the listener and the duration are in place before the first
    // activation, which is the one Wake causes.
    SceneObject& popup = engine->CreateObject("Popup", nullptr, /*dormant=*/true);
    popup.AddComponent<ObjectEnableEvent>().onObjEnable.AddListener(Note("enabled"));
    popup.AddComponent<DisableObjectOnActive>().activeDuration = 0.5f;
    engine->Wake(popup);
    EXPECT_EQ(fired, std::vector<std::string>{"enabled"});
    engine->RunSeconds(0.45);
    EXPECT_TRUE(popup.ActiveSelf());
    engine->RunSeconds(0.1);
    EXPECT_FALSE(popup.ActiveSelf());
    popup.SetActive(true);
    EXPECT_EQ(fired.size(), 2u);
    engine->RunSeconds(0.3);
    popup.SetActive(false);  // switched off early: the old wait must not cut the next activation short
    popup.SetActive(true);
    // Now 0.6 s after the activation that was cut short, past the point where its 0.5 s wait would
    // have ended, but only 0.3 s into the new one.
    engine->RunSeconds(0.3);
    EXPECT_TRUE(popup.ActiveSelf());
    // At 0.55 s after the last activation the new wait has run out in full.
    engine->RunSeconds(0.25);
    EXPECT_FALSE(popup.ActiveSelf());

    SceneObject& ship = engine->CreateObject("Ship");
    ship.GetTransform().SetPosition({1, 2, 3});
    SceneObject& trail = engine->CreateObject("Trail", nullptr, /*dormant=*/true);
    trail.GetTransform().SetParent(&ship.GetTransform(), false);
    // The world position is (1, 2, 3) + (0, 0, -1) = (1, 2, 2), and the trail has to keep it when
    // it leaves its parent.
    trail.GetTransform().SetLocalPosition({0, 0, -1});
    trail.AddComponent<UnparentOnActive>();
    SceneObject& smoke = engine->CreateObject("Smoke", nullptr, /*dormant=*/true);
    smoke.GetTransform().SetParent(&ship.GetTransform(), false);
    smoke.AddComponent<UnparentOnActive>();
    engine->Wake(trail);
    engine->Wake(smoke);
    EXPECT_EQ(trail.GetTransform().Parent(), nullptr);
    EXPECT_EQ(smoke.GetTransform().Parent(), nullptr);
    EXPECT_EQ(trail.GetTransform().Position(), Vec3(1, 2, 2));
    // The trail is switched off before it gets its parent back, so that the SetActive(true) below
    // is a real change of state and counts as an activation.
    trail.SetActive(false);
    trail.GetTransform().SetParent(&ship.GetTransform(), true);
    trail.SetActive(true);
    EXPECT_EQ(trail.GetTransform().Parent(), nullptr) << "every activation, not just the first";
}

// Interval and duration stay at their defaults, so the times in these tests depend on a switch
// every 0.25 s for 2 s.
class BlinkTest : public WiringTest {
protected:
    BlinkTest() {
        SceneObject& ghost = engine->CreateObject("Ghost");
        renderer = &ghost.AddComponent<MeshRenderer>();
        blink = &ghost.AddComponent<BlinkObject>();
        blink->blinkTarget = renderer;
    }
    // The renderer's state sampled every `step` seconds over `seconds`.
    std::vector<bool> Sample(float step, float seconds) {
        std::vector<bool> shown;
        // The small margin stops rounding in t from adding a sample. For a step of 0.25 over 1 s,
        // t takes 0, 0.25, 0.5 and 0.75 and gives four samples, each taken after its step has run.
        for (float t = 0; t < seconds - 1e-4f; t += step) {
            engine->RunSeconds(step);
            shown.push_back(renderer->IsEnabled());
        }
        return shown;
    }
    MeshRenderer* renderer = nullptr;
    BlinkObject* blink = nullptr;
};

TEST_F(BlinkTest, WithTheDefaultsItSwitchesEightTimesAndIsShownForGoodAtTwoSeconds) {
    blink->StartBlink();
    EXPECT_FALSE(renderer->IsEnabled()) << "the first step hides at once";
    // Mid-interval samples: hidden, shown, hidden ... over the eight quarter seconds.
    engine->RunSeconds(0.125);
    std::vector<bool> shown{renderer->IsEnabled()};
    for (int i = 1; i < 8; ++i) {
        engine->RunSeconds(0.25);
        shown.push_back(renderer->IsEnabled());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true, false, true}));
    engine->RunSeconds(0.25);  // 2.125 s
    EXPECT_TRUE(renderer->IsEnabled());
    // The clock stands at 2.125 s, but elapsedTime has stopped at eight intervals of 0.25 s.
    EXPECT_FLOAT_EQ(blink->elapsedTime, 2);
    EXPECT_EQ(Sample(0.25f, 1), (std::vector<bool>{true, true, true, true}));
}

TEST_F(BlinkTest, ARestartDuringABlinkStartsTheTimeOverAndBadSetUpsLog) {
    blink->StartBlink();
    engine->RunSeconds(1.1);
    blink->StartBlink();
    // StartBlink resets the time within the call, before another frame runs.
    EXPECT_EQ(blink->elapsedTime, 0);
    engine->RunSeconds(1.5);
    // Without the restart the blink would have ended 2 s after the first start, with elapsedTime
    // at 2.
    EXPECT_LT(blink->elapsedTime, 2) << "still blinking 2.6 s after the first start";

    LogCapture logs;
    BlinkObject& still = engine->CreateObject("Still").AddComponent<BlinkObject>();
    still.blinkInterval = 0;
    still.blinkTarget = &still.GetObject().AddComponent<MeshRenderer>();
    still.StartBlink();
    engine->RunFrames(3);
    // A valid blink hides its target at once, so a renderer that is still enabled shows that the
    // start was refused.
    EXPECT_TRUE(still.blinkTarget->IsEnabled());
    EXPECT_TRUE(logs.Has(LogLevel::Error, "BlinkObject: blinkInterval of Still must be above 0, got 0"));
    // The interval keeps its default here, so the missing target is the only reason to refuse.
    BlinkObject& blind = engine->CreateObject("Blind").AddComponent<BlinkObject>();
    blind.StartBlink();
    EXPECT_TRUE(logs.Has(LogLevel::Error, "BlinkObject: blinkTarget of Blind is not set"));
}

TEST_F(WiringTest, TextRandomizerPicksEveryMessageAndAnEmptyListLogs) {
    LogCapture logs;
    Text& label = engine->CreateObject("Tip").AddComponent<Text>();
    TextRandomizer& tips = AddMover<TextRandomizer>([&](TextRandomizer& t) {
        t.targetText = &label;
        t.messages = {"Tap to jump", "Swipe to turn", "Collect coins"};
    });
    // A fixed seed gives the same picks on each run, so 60 draws either cover the three messages
    // every time or never do.
    Random::Seed(11);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        tips.RandomizeText();
        seen.insert(label.GetText());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Tap to jump", "Swipe to turn", "Collect coins"}));

    TextRandomizer& empty =
        AddMover<TextRandomizer>([&](TextRandomizer& t) { t.targetText = &label; }, {}, "NoTips");
    // A marker text shows that the empty list leaves the label alone instead of clearing it.
    label.SetText("kept");
    empty.RandomizeText();
    EXPECT_EQ(label.GetText(), "kept");
    EXPECT_TRUE(logs.Has(LogLevel::Error, "TextRandomizer: messages of NoTips is empty"));
    TextRandomizer& unlabelled = AddMover<TextRandomizer>();
    unlabelled.RandomizeText();
    // The last randomizer has neither a target nor messages and adds no error: the one counted is
    // from NoTips.
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
}

// A reveal zone under a scene-start event, with a door animation, and a player box that walks
// through it.
class RevealTest : public WiringTest {
protected:
    // Builds the scene in the order the reveal depends on. The zone is parented under the holder
    // and fully configured while dormant, so that on waking it can find the start event above it
    // and use its fields. The player comes last and starts at z = -5, clear of the zone at the
    // origin.
    void Build(bool underStartEvent, std::string exitAnim) {
        SceneObject& holder = engine->CreateObject("Intro");
        startEvent = underStartEvent ? &holder.AddComponent<SceneStartEvent>() : nullptr;
        SceneObject& zone = engine->CreateObject("Zone", nullptr, /*dormant=*/true);
        zone.GetTransform().SetParent(&holder.GetTransform(), false);
        zone.AddComponent<BoxCollider>().isTrigger = true;
        mesh = &zone.AddComponent<MeshRenderer>();
        door = &engine->CreateObject("Door").AddComponent<AnimationPlayer>();
        auto doorAnimation = std::make_shared<AnimationDescription>("Door");
        for (const char* state : {"Idle", "Open", "Close"}) {
            AnimationStateInfo info;
            info.name = state;
            doorAnimation->AddState(info);
        }
        // Starting in Idle keeps the door out of both Open and Close until the reveal plays one of
        // them.
        doorAnimation->SetDefaultState("Idle");
        door->description = doorAnimation;
        material = std::make_shared<Material>();
        reveal = &zone.AddComponent<SetReveal>();
        reveal->toReveal = {door};
        reveal->meshRender = mesh;
        reveal->revealerMat = material;
        reveal->animToUse = "Open";
        reveal->exitAnim = std::move(exitAnim);
        engine->Wake(zone);
        player = &engine->CreateObject("Hero");
        player->SetTag("Player");
        player->GetTransform().SetPosition({0, 0, -5});
        player->AddComponent<BoxCollider>();
        // A kinematic body is not moved by gravity or contacts, so the player stays where WalkTo
        // puts it.
        player->AddComponent<RigidBody>().isKinematic = true;
    }
    // Jumps straight to the new place, then runs a few frames so that physics can notice the
    // overlap beginning or ending.
    void WalkTo(float z) {
        player->GetTransform().SetPosition({0, 0, z});
        engine->RunFrames(3);
    }
    SceneStartEvent* startEvent = nullptr;
    MeshRenderer* mesh = nullptr;
    AnimationPlayer* door = nullptr;
    std::shared_ptr<Material> material;
    SetReveal* reveal = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(RevealTest, UnderAStartEventItTakesOverAndThePlayerEnteringAndLeavingPlaysTheStates) {
    Build(true, "Close");
    EXPECT_FALSE(startEvent->IsEnabled());
    EXPECT_EQ(mesh->SharedMaterial(), material.get());
    // Runs frames with the player still outside, so that the later Open can only come from
    // entering the zone.
    WalkTo(-5);
    EXPECT_NE(door->CurrentState(), "Open");
    WalkTo(0);
    EXPECT_EQ(door->CurrentState(), "Open");
    WalkTo(5);
    EXPECT_EQ(door->CurrentState(), "Close");
}

TEST_F(RevealTest, OnItsOwnItKeepsItsMaterialAndWithoutAnExitStateLeavingPlaysNothing) {
    Build(false, "");
    // The mesh was never given a material, so null means that revealerMat was not applied without
    // a start event above.
    EXPECT_EQ(mesh->SharedMaterial(), nullptr);
    WalkTo(0);
    EXPECT_EQ(door->CurrentState(), "Open");
    WalkTo(5);
    // With an empty exit state the door stays in the state that entering played.
    EXPECT_EQ(door->CurrentState(), "Open");
}

}  // namespace
}  // namespace ck
