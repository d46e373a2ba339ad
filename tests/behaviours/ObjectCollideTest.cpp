/*
 * Moves balls through a pad by hand and checks which trigger rows fire, in what order and for
 * whom. Listeners made by SetRows append to a shared journal, which is mostly compared as a whole
 * so that order and duplicates count. MoveIn and MoveOut run frames after changing the position,
 * because contacts are reported by the physics step and not by the move. The later fixture sets
 * collidedObj directly, so the reactions that act on that object or on the pad can be called
 * without a contact.
 */
#include "behaviours/CollideFixture.h"
#include "casualkit/behaviours/Fwd.h"
#include "casualkit/behaviours/ObjectCollide.h"
#include "casualkit/behaviours/ObjectMoveBase.h"
#include "casualkit/core/CheatManager.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/StartPositionSave.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ck {
namespace {

using test::CaseName;

using ObjectCollideTest = test::CollideTest;

TEST_F(ObjectCollideTest, EnterAndLeaveFireEachListOnceAndTheDelayedRowsComeLater) {
    ObjectCollide& pad = MakePad();
    SetRows(pad.enterTriggers, {{"Player", "enter"}});
    SetRows(pad.delayedEnterTriggers, {{"Player", "delayed"}});
    SetRows(pad.exitTriggers, {{"Player", "exit"}});
    // Even with no delay the delayed rows come after the immediate ones. The frames run by MoveIn
    // are enough for the wait to end, which is why "delayed" lands before "exit".
    pad.enterDelayTime = 0;
    // The delayed rows never run inside the contact call that started their wait.
    pad.enterTriggers[0].onObjectCollide.AddListener(
        [this](SceneObject*) { EXPECT_EQ(journal, std::vector<std::string>{"enter Ball"}); });
    SceneObject& ball = MakeBall();
    engine->RunFrames(1);

    MoveIn(ball);
    MoveOut(ball);
    engine->RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Ball", "delayed Ball", "exit Ball"}));
    // Leaving does not clear the target; it still refers to the last visitor.
    EXPECT_EQ(pad.collidedObj.Get(), &ball);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Pad collided with Ball"));
}

TEST_F(ObjectCollideTest, SolidContactsRunTheSameRows) {
    ObjectCollide& pad = MakePad(/*solid=*/true);
    SetRows(pad.enterTriggers, {{"Player", "enter"}});
    SetRows(pad.exitTriggers, {{"Player", "exit"}});
    SceneObject& ball = MakeBall();
    engine->RunFrames(1);
    // The box is 2 high, so its top is at y = 1, and a ball of radius 0.5 would just touch it at
    // 1.5. At 1.45 it sinks in by 0.05, enough for a definite contact.
    ball.GetTransform().SetPosition(Vec3(0, 1.45f, 0));  // resting on the box's top face
    engine->RunFrames(2);
    MoveOut(ball);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST_F(ObjectCollideTest, TheDelayedRowsWaitTheDelayAndKeepTheirVisitor) {
    ObjectCollide& pad = MakePad();
    SetRows(pad.delayedEnterTriggers, {{"Player", "delayed"}});
    pad.enterDelayTime = 1;
    SceneObject& ball = MakeBall();
    engine->RunFrames(1);
    MoveIn(ball);
    MoveOut(ball);  // leaving does not cancel the wait
    // The few frames of the two moves plus 0.8 s stay under the delay of 1 s, and the next 0.3 s
    // passes it.
    engine->RunSeconds(0.8);
    EXPECT_TRUE(journal.empty());
    engine->RunSeconds(0.3);
    EXPECT_EQ(journal, std::vector<std::string>{"delayed Ball"});
}

TEST_F(ObjectCollideTest, AVisitorDestroyedDuringTheWaitIsSkipped) {
    ObjectCollide& pad = MakePad();
    SetRows(pad.delayedEnterTriggers, {{"Player", "delayed"}});
    pad.enterDelayTime = 0.5f;
    SceneObject& ball = MakeBall();
    engine->RunFrames(1);
    MoveIn(ball);
    engine->Destroy(ball);
    engine->RunSeconds(1);
    // The listener writes "delayed null" when it is handed no object, so an empty journal shows
    // that the row was not called at all, rather than called with null.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(pad.collidedObj.Get(), nullptr);
}

// Matching goes on after the first hit and is case-sensitive: both "Player" rows fire, while the
// "player" row does not.
TEST_F(ObjectCollideTest, EveryMatchingRowFiresInListOrder) {
    ObjectCollide& pad = MakePad();
    SetRows(pad.enterTriggers,
            {{"Player", "first"}, {"Enemy", "enemy"}, {"Player", "second"}, {"player", "lowercase"}});
    SceneObject& ball = MakeBall();
    engine->RunFrames(1);
    MoveIn(ball);
    EXPECT_EQ(journal, (std::vector<std::string>{"first Ball", "second Ball"}));
}

// Which enters are accepted: tag, immunity, one-shot and detection, in that order.
struct EnterCase {
    const char* name;
    const char* tag;
    bool checkImmune;
    // Copied to the cheat manager; it blocks an entry only when checkImmune is set as well.
    bool immune;
    bool doOnlyOnce;
    // Initial value of hasTriggered, so a row can begin with its one-shot already used up.
    bool spentBefore;
    bool canDetect;
    bool fires;
    // Expected hasTriggered after the entry. It is kept apart from `fires` because an entry can
    // use up the one-shot without firing anything.
    bool spentAfter;
};

class ObjectCollideEnter : public ObjectCollideTest, public ::testing::WithParamInterface<EnterCase> {};

// One `fires` flag covers every visible effect: the journal, the stored target, the log line and
// the vibration. A refused entry must leave none of them, though it may still change hasTriggered.
TEST_P(ObjectCollideEnter, AcceptsOnlyWhatPassesEveryTest) {
    const EnterCase& c = GetParam();
    ObjectCollide& pad = MakePad();
    SetRows(pad.enterTriggers, {{"Player", "enter"}});
    pad.willVibrate = true;
    pad.checkImmune = c.checkImmune;
    cheats->isImmune = c.immune;
    pad.doOnlyOnce = c.doOnlyOnce;
    pad.hasTriggered = c.spentBefore;
    pad.canDetect = c.canDetect;
    SceneObject& ball = MakeBall(c.tag);
    engine->RunFrames(1);
    // The count is kept by Device and not by the pad, so the test compares it with a starting
    // value instead of expecting an absolute number.
    const int vibrations = Device::VibrationCount();

    MoveIn(ball);
    EXPECT_EQ(journal.size(), c.fires ? 1u : 0u);
    EXPECT_EQ(pad.collidedObj.Get(), c.fires ? &ball : nullptr);
    EXPECT_EQ(log.Has(LogLevel::Info, "Pad collided with Ball"), c.fires);
    EXPECT_EQ(Device::VibrationCount() - vibrations, c.fires ? 1 : 0);
    EXPECT_EQ(pad.hasTriggered, c.spentAfter);
}

// The "OneShot" rows pin down the order of the tests. A wrong tag is turned away before the
// one-shot is touched, so hasTriggered stays false, but a matching visitor sets it before
// detection is checked, so it ends true with nothing fired.
INSTANTIATE_TEST_SUITE_P(
    Table, ObjectCollideEnter,
    ::testing::Values(
        EnterCase{"Matching", "Player", false, false, false, false, true, true, false},
        EnterCase{"OtherTag", "Enemy", false, false, false, false, true, false, false},
        EnterCase{"TagCaseDiffers", "player", false, false, false, false, true, false, false},
        EnterCase{"ImmuneAndChecked", "Player", true, true, false, false, true, false, false},
        EnterCase{"ImmuneNotChecked", "Player", false, true, false, false, true, true, false},
        EnterCase{"CheckedNotImmune", "Player", true, false, false, false, true, true, false},
        EnterCase{"OneShotSpends", "Player", false, false, true, false, true, true, true},
        EnterCase{"OneShotSpent", "Player", false, false, true, true, true, false, true},
        EnterCase{"OneShotSpentWhileNotDetecting", "Player", false, false, true, false, false, false, true},
        EnterCase{"OneShotKeptForOtherTags", "Enemy", false, false, true, false, true, false, false},
        EnterCase{"NotDetecting", "Player", false, false, false, false, false, false, false}),
    CaseName());

TEST_F(ObjectCollideTest, AOneShotSpentWhileNotDetectingSilencesEntersForGood) {
    ObjectCollide& pad = MakePad();
    SetRows(pad.enterTriggers, {{"Player", "enter"}});
    SetRows(pad.delayedEnterTriggers, {{"Player", "delayed"}});
    SetRows(pad.exitTriggers, {{"Player", "exit"}});
    pad.doOnlyOnce = true;
    pad.canDetect = false;
    SceneObject& ball = MakeBall();
    engine->RunFrames(1);
    MoveIn(ball);
    MoveOut(ball);
    // Switching detection on comes too late for entries, since the first visit already used the
    // one-shot. The ball leaves twice but "exit" appears once, because the first departure
    // happened while detection was off.
    pad.SetCanDetect(true);
    MoveIn(ball);
    engine->RunFrames(2);
    MoveOut(ball);
    // Exits take no one-shot.
    EXPECT_EQ(journal, std::vector<std::string>{"exit Ball"});
}

TEST_F(ObjectCollideTest, WithAOneShotTheImmediateAndDelayedRowsNeverBothFire) {
    ObjectCollide& pad = MakePad();
    SetRows(pad.enterTriggers, {{"Player", "enter"}});
    SetRows(pad.delayedEnterTriggers, {{"Player", "delayed"}});
    pad.doOnlyOnce = true;
    SceneObject& ball = MakeBall();
    engine->RunFrames(1);
    MoveIn(ball);
    engine->RunFrames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"enter Ball"});
}

// Entering and leaving treat the target differently: an entry with the wrong tag leaves
// collidedObj empty, while the same object leaving is stored even though no row fires for it.
TEST_F(ObjectCollideTest, AnyLeavingObjectBecomesTheTargetButOnlyMatchingRowsFire) {
    ObjectCollide& pad = MakePad();
    SetRows(pad.exitTriggers, {{"Player", "exit"}});
    SceneObject& rock = MakeBall("Untagged", "Rock");
    engine->RunFrames(1);
    MoveIn(rock);
    EXPECT_EQ(pad.collidedObj.Get(), nullptr);
    MoveOut(rock);
    EXPECT_EQ(pad.collidedObj.Get(), &rock);
    EXPECT_TRUE(journal.empty());

    // Checked immunity turns away departures as well as entries, so the ball passes through and
    // the target is still the rock.
    pad.checkImmune = true;
    cheats->isImmune = true;
    SceneObject& ball = MakeBall();
    engine->RunFrames(1);
    MoveIn(ball);
    MoveOut(ball);
    EXPECT_EQ(pad.collidedObj.Get(), &rock);
}

// As a level wires it: the row calls the pad's own operation by name, with a constant.
TEST_F(ObjectCollideTest, AWiredRowDestroysThePadOnEnter) {
    ObjectCollide& pad = MakePad();
    CollisionTrigger row;
    row.targetTag = "Player";
    ASSERT_TRUE(row.onObjectCollide.AddPersistentListener(registry, pad, "DestroyMe", ActionArg::Float(0)));
    // Copying the row into the list works here because its listener is a wired one; a code
    // listener would be lost in the copy.
    pad.enterTriggers = {row};
    // Taken before the pad is destroyed, because `pad` is a plain reference and must not be used
    // afterwards, while the Ref reads as null once the object is gone.
    const Ref<SceneObject> padObject(pad.GetObject());
    SceneObject& ball = MakeBall();
    engine->RunFrames(1);
    MoveIn(ball);
    EXPECT_EQ(padObject.Get(), nullptr);
}

// The reactions on the collided object.
class ObjectCollideReactions : public ObjectCollideTest {
protected:
    // The ball stays away from the pad, so no contact replaces the target assigned here.
    ObjectCollideReactions() : pad(MakePad()), ball(MakeBall()) { pad.collidedObj = ball; }

    ObjectCollide& pad;
    SceneObject& ball;
};

TEST_F(ObjectCollideReactions, RotateYIsAbsoluteAndRotateXAddsUp) {
    pad.tweenTime = 0.1f;
    for (int i = 0; i < 2; ++i) {
        pad.RotateObjectY(90);
        // Each tween lasts 0.1 s, so 0.2 s lets it finish before the next call. Two turns of 90
        // about y must end at 90, whereas two of 30 about x must end at 60.
        engine->RunSeconds(0.2);
    }
    EXPECT_NEAR(ball.GetTransform().LocalEulerAngles().y, 90, 1e-2f);

    // Clears the turn about y so that the x angle can be read on its own.
    ball.GetTransform().SetLocalEulerAngles(Vec3(0));
    for (int i = 0; i < 2; ++i) {
        pad.RotateObjectX(30);
        engine->RunSeconds(0.2);
    }
    EXPECT_NEAR(ball.GetTransform().LocalEulerAngles().x, 60, 1e-2f);
}

TEST_F(ObjectCollideReactions, ReactionsOnAGoneTargetDoNothing) {
    engine->Destroy(ball);
    engine->RunFrames(1);
    pad.RotateObjectX(30);
    pad.RotateObjectY(30);
    pad.MoveObjectZ(3);
    engine->RunFrames(2);
    // Checked before the next call, because the rotations and the move ignore a missing target
    // silently while AdjustMovementSpeed logs an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    pad.AdjustMovementSpeed("1 2 3");
    EXPECT_TRUE(log.Has(LogLevel::Error, "ObjectCollide: AdjustMovementSpeed on Pad has no collided object"));
}

TEST_F(ObjectCollideReactions, MoveZAddsToTheWorldPosition) {
    ball.GetTransform().SetPosition(Vec3(1, 2, 3));
    pad.MoveObjectZ(-5);
    EXPECT_TRUE(math::Equal(ball.GetTransform().Position(), Vec3(1, 2, -2)));
}

// Attaching moves the ball from its distant start to the hand and sets attachedItem. While that
// flag is set another attach is ignored, so the parent remains the hand until SetAttached(false).
TEST_F(ObjectCollideReactions, AttachesOnceUntilReleased) {
    SceneObject& hand = engine->CreateObject("Hand");
    hand.GetTransform().SetPosition(Vec3(5, 0, 0));
    SceneObject& other = engine->CreateObject("Other");
    pad.AttachToPoint(&hand.GetTransform());
    EXPECT_TRUE(pad.attachedItem);
    EXPECT_EQ(ball.GetTransform().Parent(), &hand.GetTransform());
    EXPECT_TRUE(math::Equal(ball.GetTransform().Position(), Vec3(5, 0, 0)));

    pad.AttachToPoint(&other.GetTransform());
    EXPECT_EQ(ball.GetTransform().Parent(), &hand.GetTransform());
    pad.SetAttached(false);
    pad.AttachToPoint(&other.GetTransform());
    EXPECT_EQ(ball.GetTransform().Parent(), &other.GetTransform());
}

// The pad carries a crate that was attached to it and the player riding it; each has a start
// position. Resetting frees the crate, keeps the player on the pad, and puts all three back.
TEST_F(ObjectCollideReactions, ResetPutsTheTreeBackAndFreesAllButThePlayer) {
    auto withStart = [this](SceneObject& object, const Vec3& start) -> StartPositionSave& {
        object.GetTransform().SetPosition(start);
        StartPositionSave& record = object.AddComponent<StartPositionSave>();
        record.resetDelay = 0.5f;
        return record;
    };
    SceneObject& crate = engine->CreateObject("Crate");
    SceneObject& rider = engine->CreateObject("Rider");
    rider.SetTag("Player");
    StartPositionSave& padStart = withStart(pad.GetObject(), Vec3(0));
    withStart(crate, Vec3(1, 0, 0));
    withStart(rider, Vec3(0, 1, 0));
    // The start positions are set before this frame and the objects are parented and moved only
    // after it, so the records return to the places given above.
    engine->RunFrames(1);
    crate.GetTransform().SetParent(&pad.GetTransform());
    rider.GetTransform().SetParent(&pad.GetTransform());
    int padResets = 0;
    padStart.onReset.AddListener([&] { ++padResets; });
    pad.attachedItem = true;
    // Takes both children along, so without a reset the crate would be 5 units off in z. The 0.6 s
    // run below outlasts the reset delay of 0.5 s.
    pad.GetTransform().SetPosition(Vec3(0, 0, 5));

    pad.ResetCollidedPosition();
    EXPECT_FALSE(pad.attachedItem);
    EXPECT_EQ(crate.GetTransform().Parent(), nullptr);
    EXPECT_EQ(rider.GetTransform().Parent(), &pad.GetTransform());
    engine->RunSeconds(0.6);
    EXPECT_EQ(padResets, 1);  // visited twice, reset once
    EXPECT_TRUE(math::Equal(pad.GetTransform().Position(), Vec3(0)));
    EXPECT_TRUE(math::Equal(crate.GetTransform().Position(), Vec3(1, 0, 0)));
    EXPECT_TRUE(math::Equal(rider.GetTransform().Position(), Vec3(0, 1, 0)));
}

TEST_F(ObjectCollideReactions, DestroyWithVfxSwitchesWhatIsSetAndSkipsTheRest) {
    SceneObject& vfx = engine->CreateObject("Vfx");
    vfx.SetActive(false);
    pad.vfxObj = vfx;
    pad.objCollider = pad.GetComponent<Collider>();
    const Ref<SceneObject> padObject(pad.GetObject());
    // The effect is shown and the collider switched off at once, while the object itself lives on
    // for the delay: still there after 0.3 s, gone after 0.7 s.
    pad.DestroyMeWithVfx(0.5f);
    EXPECT_TRUE(vfx.ActiveSelf());
    EXPECT_FALSE(pad.objCollider->IsEnabled());
    engine->RunSeconds(0.3);
    EXPECT_NE(padObject.Get(), nullptr);
    engine->RunSeconds(0.4);
    EXPECT_EQ(padObject.Get(), nullptr);
}

// The error must not fall back to destroying the pad itself, which stays active.
TEST_F(ObjectCollideReactions, DestroyMyParentWithoutAParentIsAnError) {
    pad.DestroyMyParent(0);
    engine->RunFrames(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ObjectCollide: Pad has no parent to destroy"));
    EXPECT_TRUE(pad.IsActiveAndEnabled());
}

// Random x speeds: one of the first two numbers, or an error and no change.
struct XSpeedCase {
    const char* name;
    const char* choices;
    std::vector<float> picks;  // empty: nothing changes
    const char* error;         // empty: none
};

class ObjectCollideXSpeed : public ObjectCollideReactions,
                            public ::testing::WithParamInterface<XSpeedCase> {};

TEST_P(ObjectCollideXSpeed, PicksOneOfTheFirstTwo) {
    const XSpeedCase& c = GetParam();
    auto& mover = ball.AddComponent<ObjectMoveBase>();
    // The y speed of 4 tells the outcomes apart: a successful pick replaces the whole speed,
    // giving (pick, 0, 0), and a refused call leaves (0, 4, 0).
    mover.AdjustMoveSpeed(Vec3(0, 4, 0));
    // The pick is random, so it is repeated to give a wrong value, such as the 9 in "3 7 9", many
    // chances to show up. The loop does not require that both numbers are seen.
    for (int i = 0; i < 20; ++i) {
        pad.RandomizeXSpeedByElement(c.choices);
        const Vec3 speed = mover.CurrMoveSpeed();
        if (c.picks.empty()) {
            EXPECT_TRUE(math::Equal(speed, Vec3(0, 4, 0)));
        } else {
            EXPECT_TRUE(math::Equal(speed, Vec3(c.picks[0], 0, 0)) ||
                        math::Equal(speed, Vec3(c.picks[1], 0, 0)))
                << speed.x;
        }
    }
    if (std::string(c.error).empty()) {
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    } else {
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ObjectCollideXSpeed,
                         ::testing::Values(XSpeedCase{"TwoNumbers", "3 -7", {3, -7}, ""},
                                           XSpeedCase{"ExtraNumbersIgnored", "3 7 9", {3, 7}, ""},
                                           XSpeedCase{"OneNumber",
                                                      "5",
                                                      {},
                                                      "ObjectCollide: RandomizeXSpeedByElement on Pad needs "
                                                      "two numbers separated by a space, got \"5\""},
                                           XSpeedCase{"Empty",
                                                      "",
                                                      {},
                                                      "ObjectCollide: RandomizeXSpeedByElement on Pad needs "
                                                      "two numbers separated by a space, got \"\""}),
                         CaseName());

// Each call without a mover logs its own error, hence two. A mover added afterwards is found by
// the next call with no further wiring.
TEST_F(ObjectCollideReactions, SpeedChangesNeedAMover) {
    pad.AdjustMovementSpeed("1 2 3");
    pad.RandomizeXSpeedByElement("1 2");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "No MoveInterface found in Ball"));

    auto& mover = ball.AddComponent<ObjectMoveBase>();
    pad.AdjustMovementSpeed("1 2 3");
    EXPECT_TRUE(math::Equal(mover.CurrMoveSpeed(), Vec3(1, 2, 3)));
}

}  // namespace
}  // namespace ck
