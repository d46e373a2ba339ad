/*
 * Checks action lists, which call operations by name on scene objects and also hold listeners
 * added in code. Most tests load a small scene from JSON, invoke a list on its Wired component and
 * read which calls reached the Recorder, in order. Loading reports bad listeners to the fixture's
 * problem list, so tests that expect a full set of calls check first that it is empty. The last
 * test wires listeners directly through the registry.
 */
#include "casualkit/platform/Log.h"
#include "support/DataFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck::datatest {
namespace {

using Calls = std::vector<std::string>;

class ActionLists : public DataTest {
protected:
    // A wired object and a recorder; `listeners` is the body of the Wired component.
    Wired& Load(const std::string& listeners) {
        // The argument is pasted in as further fields of the Wired component, so it must be valid
        // JSON members without outer braces. The order of the objects matters: the root indexes
        // below rely on Rec coming first. A target is written as object name, colon, component
        // type.
        Scene& scene = LoadScene(R"({ "objects": [
            { "name": "Rec", "components": [ { "type": "Recorder" }, { "type": "Mover" } ] },
            { "name": "Button", "components": [ { "type": "Wired", )" +
                                 listeners + R"( } ] } ] })");
        recorder = scene.Roots()[0]->GetComponent<Recorder>();
        return *scene.Roots()[1]->GetComponent<Wired>();
    }
    // Points into the loaded scene, so it must not be used once Rec has been destroyed.
    Recorder* recorder = nullptr;
};

TEST_F(ActionLists, ConstantsOfEachKindReachTheOperation) {
    Wired& wired = Load(R"("onFire": [
        { "target": "Rec:Recorder", "call": "Ping" },
        { "target": "Rec:Recorder", "call": "SetFlag", "arg": true },
        { "target": "Rec:Recorder", "call": "SetCount", "arg": -3 },
        { "target": "Rec:Recorder", "call": "SetValue", "arg": 2.5 },
        { "target": "Rec:Recorder", "call": "SetValue", "arg": 4 },
        { "target": "Rec:Recorder", "call": "SetText", "arg": "hello" },
        { "target": "Rec:Recorder", "call": "SetPoint", "arg": [1, 2, 3] },
        { "target": "Rec:Recorder", "call": "SetTarget", "arg": "Button" },
        { "target": "Rec:Recorder", "call": "SetMover", "arg": "Rec" },
        { "target": "Rec:Recorder", "call": "SetFlavor", "arg": "Cocoa" },
        { "target": "Rec:Recorder", "call": "SetFlavor", "arg": 1 } ])");
    ASSERT_EQ(problems.Entries().size(), 0u) << Problems();
    // Invoke() passes nothing here, so each value comes from the scene text. A whole number serves
    // a float operation, as 4 does for SetValue, and an enumeration takes a name or a number:
    // "Cocoa" arrives as 5 and 1 stays 1.
    wired.onFire.Invoke();
    EXPECT_EQ(recorder->calls, (Calls{"Ping()", "SetFlag(True)", "SetCount(-3)", "SetValue(2.5)",
                                      "SetValue(4)", "SetText(hello)", "SetPoint(1,2,3)", "SetTarget(Button)",
                                      "SetMover(Rec)", "SetFlavor(5)", "SetFlavor(1)"}));
}

TEST_F(ActionLists, WithoutAConstantTheListPassesItsOwnArgument) {
    Wired& wired = Load(R"(
        "onToggle": [ { "target": "Rec:Recorder", "call": "SetFlag" }, { "target": "Rec:Recorder", "call": "Ping" } ],
        "onCount": [ { "target": "Rec:Recorder", "call": "SetCount" }, { "target": "Rec:Recorder", "call": "SetValue" } ],
        "onValue": [ { "target": "Rec:Recorder", "call": "SetValue" } ],
        "onText": [ { "target": "Rec:Recorder", "call": "SetText" } ],
        "onPoint": [ { "target": "Rec:Recorder", "call": "SetPoint" } ],
        "onObject": [ { "target": "Rec:Recorder", "call": "SetTarget" }, { "target": "Rec:Recorder", "call": "SetMover" } ])");
    ASSERT_EQ(problems.Entries().size(), 0u) << Problems();
    wired.onToggle.Invoke(false);
    // The list's int suits SetCount and is converted for SetValue, so both record 12. An operation
    // without a parameter, such as Ping on the bool list, just drops the argument.
    wired.onCount.Invoke(12);
    wired.onValue.Invoke(0.5f);
    wired.onText.Invoke("abc");
    wired.onPoint.Invoke({0, -1, 0.5f});
    wired.onObject.Invoke(&recorder->GetObject());
    // A null object is still delivered to both operations; the listeners are not skipped for it.
    wired.onObject.Invoke(nullptr);
    EXPECT_EQ(recorder->calls, (Calls{"SetFlag(False)", "Ping()", "SetCount(12)", "SetValue(12)",
                                      "SetValue(0.5)", "SetText(abc)", "SetPoint(0,-1,0.5)", "SetTarget(Rec)",
                                      "SetMover(Rec)", "SetTarget(null)", "SetMover(null)"}));
}

TEST_F(ActionLists, WiredListenersRunFirstThenCodeListenersInOrder) {
    Wired& wired = Load(R"("onCount": [ { "target": "Rec:Recorder", "call": "SetCount" } ])");
    std::vector<std::string> order;
    const ListenerId first =
        wired.onCount.AddListener([&](int n) { order.push_back("code1:" + std::to_string(n)); });
    wired.onCount.AddListener([&](int n) { order.push_back("code2:" + std::to_string(n)); });
    // This listener reads the recorder's call count. It finds 1 during the first invoke and 2
    // during the second, so the wired call had already run each time.
    wired.onCount.AddListener(
        [&](int) { order.push_back("wired calls so far: " + std::to_string(recorder->calls.size())); });
    wired.onCount.Invoke(1);
    wired.onCount.RemoveListener(first);
    wired.onCount.Invoke(2);
    EXPECT_EQ(order,
              (Calls{"code1:1", "code2:1", "wired calls so far: 1", "code2:2", "wired calls so far: 2"}));
    EXPECT_EQ(wired.onCount.ListenerCount(), 2u);
    EXPECT_EQ(wired.onCount.PersistentCount(), 1u);
}

TEST_F(ActionLists, ListenersWhoseTargetIsGoneAreSkipped) {
    Wired& wired = Load(R"("onFire": [ { "target": "Rec:Recorder", "call": "Ping" },
                                       { "target": "Button:Wired", "call": "Nope" } ])");
    EXPECT_TRUE(problems.Contains("Wired has no operation 'Nope'"));
    // The unknown operation costs only its own entry; the valid one beside it stays wired.
    ASSERT_EQ(wired.onFire.PersistentCount(), 1u) << "the bad listener is left out";
    SceneObject& guard = engine->CreateObject("Guard");
    int guarded = 0;
    // The second argument ties the handler to an object: once that object is destroyed, the
    // handler is no longer called.
    wired.onFire.AddListener([&] { ++guarded; }, &guard);
    engine->Destroy(recorder->GetObject());
    engine->Destroy(guard);
    // The frame completes both destructions before the invoke. The recorder can't be read any
    // more, so the wired entry is checked only by the invoke getting through.
    engine->RunFrames(1);
    wired.onFire.Invoke();
    EXPECT_EQ(guarded, 0);
}

TEST_F(ActionLists, ChangesDuringAnInvokeTakeEffectNextTime) {
    Wired& wired = Load(R"("onFire": [ { "target": "Rec:Recorder", "call": "Ping" } ])");
    int added = 0;
    // In the first invoke Ping has already run when this handler adds a listener and clears the
    // wired ones. The second invoke calls the added listener once and Ping not at all. This
    // handler also runs again and adds another, which would wait for a third invoke.
    wired.onFire.AddListener([&] {
        wired.onFire.AddListener([&] { ++added; });
        wired.onFire.ClearPersistent();
    });
    wired.onFire.Invoke();
    EXPECT_EQ(added, 0);
    EXPECT_EQ(recorder->calls.size(), 1u);
    wired.onFire.Invoke();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(ActionLists, CopiesShareTheWiredListenersOnly) {
    Wired& wired = Load(R"("onFire": [ { "target": "Rec:Recorder", "call": "Ping" } ])");
    wired.onFire.AddListener([] {});
    // The copy takes over the wired Ping but not the empty code listener, and invoking it reaches
    // the same recorder.
    ActionList<> copy = wired.onFire;
    EXPECT_EQ(copy.PersistentCount(), 1u);
    EXPECT_EQ(copy.ListenerCount(), 0u);
    copy.Invoke();
    EXPECT_EQ(recorder->calls, (Calls{"Ping()"}));
}

TEST_F(ActionLists, CodeCanWireListenersThroughTheRegistry) {
    LogCapture log;
    SceneObject& object = engine->CreateObject("Rec");
    auto& target = object.AddComponent<Recorder>();
    ActionList<float> list;
    // The types are checked when wiring, not when invoking. SetValue takes the list's float as it
    // is, while SetText needs a string and is accepted only with a constant, which then replaces
    // the passed value.
    EXPECT_TRUE(list.AddPersistentListener(registry, target, "SetValue"));
    EXPECT_TRUE(list.AddPersistentListener(registry, target, "SetText", ActionArg::String("x")));
    EXPECT_TRUE(list.AddPersistentListener(registry, object, "SetActive", ActionArg::Bool(true)));
    EXPECT_FALSE(list.AddPersistentListener(registry, target, "SetText"));
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "Cannot wire Recorder.SetText: it takes string, the listener passes float"));
    EXPECT_FALSE(list.AddPersistentListener(registry, target, "Missing"));
    list.Invoke(1.5f);
    // SetActive goes to the object itself and leaves no record here, and the two refused listeners
    // added nothing.
    EXPECT_EQ(target.calls, (Calls{"SetValue(1.5)", "SetText(x)"}));
}

}  // namespace
}  // namespace ck::datatest
