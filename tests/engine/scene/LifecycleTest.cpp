/*
 * Checks which hooks a component gets, and in what order, as objects are created, switched on and
 * off, moved under other parents and destroyed. Recorder writes its hook calls to the global
 * journal; a test acts, takes the journal and compares it with the full expected list, so an extra
 * call fails as surely as a missing one. Frames are run by hand, which separates what happens
 * inside a call from what waits for the next frame or its end. Other tests hold weak references to
 * see when things are gone, or count physics ticks against the fixed step.
 */
#include "casualkit/engine/scene/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ck {
namespace {

// Every hook appends "<object>.<hook>" to one shared journal.
std::vector<std::string> g_journal;

// Writes its hooks to the journal under its object's name, so one list shows the order across
// several objects. A test can set onTick to run code in the middle of a frame.
class Recorder : public Component {
public:
    std::function<void(Recorder&)> onTick;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnTick() override {
        // Noted before the callback runs, so anything the callback causes comes after the tick in
        // the journal.
        Note("tick");
        if (onTick) {
            onTick(*this);
        }
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppQuit() override { Note("quit"); }

private:
    void Note(const char* hook) { g_journal.push_back(Name() + "." + hook); }
};

class Idle : public Component {};

// Overrides the physics tick alone, so it serves both to count fixed steps and to show that
// HooksOf reports no frame tick for it.
class PhysicsOnly : public Component {
public:
    int ticks = 0;

protected:
    void OnPhysicsTick() override { ++ticks; }
};

using Journal = std::vector<std::string>;

class Lifecycle : public test::EngineTest {
protected:
    // The journal is global and outlives a test, so entries left by an earlier one are dropped
    // here.
    Lifecycle() { g_journal.clear(); }
    // Empties the journal as it returns it, so each comparison covers just what happened since the
    // last Take. A bare Take() throws away the setup's entries.
    Journal Take() { return std::exchange(g_journal, {}); }
};

TEST_F(Lifecycle, SceneLoadCreatesEverythingThenStartsBeforeTheFirstTick) {
    engine->Scenes().Register("Level", [](Engine& e, Scene& scene) {
        SceneObject& a = e.CreateObject("A", &scene);
        a.AddComponent<Recorder>();
        SceneObject& b = e.CreateObject("B", &scene);
        b.AddComponent<Recorder>();
        b.GetTransform().SetParent(&a.GetTransform());
        SceneObject& hidden = e.CreateObject("Hidden", &scene);
        // Switched off before the component is added, so Hidden leaves nothing in the journal, not
        // even a create.
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>();
        return true;
    });
    engine->Scenes().Load("Level");
    EXPECT_EQ(Take(), (Journal{"A.create", "A.enable", "B.create", "B.enable"}));
    // Both starts come before either tick: the frame starts all waiting components first instead
    // of starting and ticking them one by one.
    engine->Frame(1.f / 60);
    EXPECT_EQ(Take(), (Journal{"A.start", "B.start", "A.tick", "B.tick"}));
}

TEST_F(Lifecycle, RuntimeCreationRunsCreateAndEnableInsideTheCall) {
    SceneObject& object = engine->CreateObject("R");
    object.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Journal{"R.create", "R.enable"}));
    engine->Frame(1.f / 60);
    EXPECT_EQ(Take(), (Journal{"R.start", "R.tick"}));
}

TEST_F(Lifecycle, DeactivateAndReactivate) {
    SceneObject& parent = engine->CreateObject("P");
    parent.AddComponent<Recorder>();
    SceneObject& child = engine->CreateObject("C");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<Recorder>();
    engine->Frame(1.f / 60);
    Take();

    parent.SetActive(false);
    EXPECT_EQ(Take(), (Journal{"P.disable", "C.disable"}));
    engine->Frame(1.f / 60);
    EXPECT_EQ(Take(), Journal{});  // no ticks while inactive
    // The child's own flag stays true while its parent is off. That is why switching the parent
    // back on is enough to enable the child again.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"P.enable", "C.enable"}));  // no second create or start
    engine->Frame(1.f / 60);
    EXPECT_EQ(Take(), (Journal{"P.tick", "C.tick"}));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectWaitsForActivation) {
    SceneObject& object = engine->CreateObject("I");
    object.SetActive(false);
    object.AddComponent<Recorder>();
    engine->Frame(1.f / 60);
    EXPECT_EQ(Take(), Journal{});
    // Create was held back as well as enable, so both run inside this call, while start still
    // waits for the next frame.
    object.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"I.create", "I.enable"}));
    engine->Frame(1.f / 60);
    EXPECT_EQ(Take(), (Journal{"I.start", "I.tick"}));
}

TEST_F(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
    SceneObject& object = engine->CreateObject("D");
    auto& recorder = object.AddComponent<Recorder>();
    // AddComponent has already run create and enable, so this adds a disable. The component is off
    // before any frame has run, and its start waits until it is enabled again.
    recorder.SetEnabled(false);
    engine->Frame(1.f / 60);
    EXPECT_EQ(Take(), (Journal{"D.create", "D.enable", "D.disable"}));
    recorder.SetEnabled(true);
    engine->Frame(1.f / 60);
    EXPECT_EQ(Take(), (Journal{"D.enable", "D.start", "D.tick"}));
}

TEST_F(Lifecycle, DestroyDuringTickIsDeferredToTheEndOfTheFrame) {
    SceneObject& a = engine->CreateObject("A");
    auto& killer = a.AddComponent<Recorder>();
    SceneObject& b = engine->CreateObject("B");
    b.AddComponent<Recorder>();
    Ref<SceneObject> bRef(b);
    engine->Frame(1.f / 60);
    Take();

    // The callback clears itself so that it runs once: A ticks again in the next frame, when the
    // object behind b has already been torn down.
    killer.onTick = [&](Recorder& self) {
        self.GetEngine().Destroy(b);
        self.onTick = nullptr;
    };
    engine->Frame(1.f / 60);
    // B reads as gone at once (no tick after the call) and is torn down at the end of the frame.
    EXPECT_EQ(Take(), (Journal{"A.tick", "B.disable", "B.destroy"}));
    EXPECT_FALSE(bRef);
    engine->Frame(1.f / 60);
    EXPECT_EQ(Take(), Journal{"A.tick"});
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
    SceneObject& object = engine->CreateObject("T");
    Ref<SceneObject> ref(object);
    engine->Destroy(object, 0.5f);
    // Stops short of the 0.5 s delay, then goes past it to 0.55 s, so the result doesn't hang on
    // rounding at the exact moment.
    engine->RunSeconds(0.45);
    EXPECT_TRUE(ref);
    engine->RunSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildren) {
    SceneObject& parent = engine->CreateObject("P");
    SceneObject& child = engine->CreateObject("C");
    child.GetTransform().SetParent(&parent.GetTransform());
    auto& childComponent = child.AddComponent<Recorder>();
    Ref<Recorder> componentRef(childComponent);
    Ref<Transform> transformRef(child.GetTransform());
    // Only the parent is named here; the child, its component and its transform must go with it,
    // which the two references and the object count show.
    engine->Destroy(parent);
    engine->Frame(1.f / 60);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(engine->ObjectCount(), 0u);
}

// Children destroyed together leave their parent in one sweep: the survivors keep their order, and a
// destroyed child that a hook moved under another live parent leaves that one too.
TEST_F(Lifecycle, ChildrenDestroyedInOneFrameLeaveTheirParentsAndTheRestKeepTheirOrder) {
    SceneObject& box = engine->CreateObject("Box");
    SceneObject& other = engine->CreateObject("Other");
    std::vector<SceneObject*> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(&engine->CreateObject("C" + std::to_string(i)));
        children.back()->GetTransform().SetParent(&box.GetTransform());
    }
    // A child's destroy hook moves another doomed child under a parent that stays.
    struct MoveOnDestroy : Component {
        Transform* target = nullptr;
        Transform* to = nullptr;
        void OnDestroy() override { target->SetParent(to); }
    };
    // The hook sits on C3 and moves C4 from Box to Other. Both are destroyed in the same frame, so
    // C4 changes parent when it is already doomed.
    auto& hook = children[3]->AddComponent<MoveOnDestroy>();
    hook.target = &children[4]->GetTransform();
    hook.to = &other.GetTransform();
    for (int i : {1, 3, 4}) {
        engine->Destroy(*children[static_cast<std::size_t>(i)]);
    }
    engine->Frame(1.f / 60);
    std::vector<std::string> left;
    for (const Transform* child : box.GetTransform().Children()) {
        left.push_back(child->GetObject().Name());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"C0", "C2", "C5"}));
    EXPECT_TRUE(other.GetTransform().Children().empty());
    // Box, Other and the three surviving children.
    EXPECT_EQ(engine->ObjectCount(), 5u);
}

TEST_F(Lifecycle, DestroyAComponentOnly) {
    SceneObject& object = engine->CreateObject("O");
    auto& recorder = object.AddComponent<Recorder>();
    engine->Destroy(recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);  // reads as gone at once
    engine->Frame(1.f / 60);
    // The component was destroyed before its first frame, so there is neither a start nor a tick
    // between enable and disable.
    EXPECT_EQ(Take(), (Journal{"O.create", "O.enable", "O.disable", "O.destroy"}));
    EXPECT_TRUE(object.Components().empty());
}

TEST_F(Lifecycle, QuitReachesEveryComponent) {
    engine->CreateObject("Q").AddComponent<Recorder>();
    SceneObject& off = engine->CreateObject("Off");
    off.AddComponent<Recorder>();
    // The component was created while its object was active and is disabled now; quit must reach
    // it all the same.
    off.SetActive(false);
    Take();
    engine->Quit();
    EXPECT_EQ(Take(), (Journal{"Q.quit", "Off.quit"}));
}

TEST(Hooks, OnlyOverriddenTicksAreVisited) {
    EXPECT_EQ(HooksOf<Idle>(), HookBits::None);
    EXPECT_EQ(HooksOf<PhysicsOnly>(), HookBits::PhysicsTick);
    // Recorder overrides six other hooks too, but they leave no bit here: the result is exactly
    // Tick.
    EXPECT_EQ(HooksOf<Recorder>(), HookBits::Tick);
}

TEST_F(Lifecycle, PhysicsTicksFollowTheFixedStep) {
    auto& counter = engine->CreateObject("P").AddComponent<PhysicsOnly>();
    engine->RunFrames(60, 1.f / 60);  // one second at 50 Hz
    EXPECT_EQ(counter.ticks, 50);
    // At scale 0 frames still run but game time stands still, so no fixed step comes due and the
    // count stays at 50.
    Time::SetTimeScale(0);
    engine->RunFrames(60, 1.f / 60);
    EXPECT_EQ(counter.ticks, 50);
    Time::SetTimeScale(1);
    Time::SetFixedDelta(0);  // a zero step must not spin forever
    engine->RunFrames(2, 1.f / 60);
    EXPECT_EQ(counter.ticks, 50);
}

TEST_F(Lifecycle, FrameTimeIsCappedForPhysics) {
    auto& counter = engine->CreateObject("P").AddComponent<PhysicsOnly>();
    // A third of a second holds 16 whole steps of 0.02 s (0.32 s); a 17th would need 0.34 s.
    // Without the cap, two seconds would give about 100.
    engine->Frame(2.f);  // a two-second hitch feeds at most a third of a second to physics
    EXPECT_EQ(counter.ticks, 16);
}

TEST_F(Lifecycle, ParentingUnderAnInactiveObjectDisables) {
    SceneObject& off = engine->CreateObject("Off");
    off.SetActive(false);
    SceneObject& mover = engine->CreateObject("M");
    mover.AddComponent<Recorder>();
    Take();
    // Changing the parent changes whether the object is active in the hierarchy, so the hooks run
    // inside SetParent, with no frame between. Moving it back to the root enables it without a
    // second create.
    mover.GetTransform().SetParent(&off.GetTransform());
    EXPECT_EQ(Take(), Journal{"M.disable"});
    mover.GetTransform().SetParent(nullptr);
    EXPECT_EQ(Take(), Journal{"M.enable"});
}

}  // namespace
}  // namespace ck
