/*
 * Checks two movers by running the engine and comparing positions: ConstantMove, which drifts at a
 * set speed once the game starts, and SimpleMove, which slides along an axis by a given delta.
 * Tests add a mover through the fixture, with any fields set in a callback, start the game where
 * the drift depends on it, then run frames. In the middle of a slide only strict bounds are used,
 * so the tests fix where it ends but not its easing.
 */
#include "behaviours/MoverFixture.h"
#include "casualkit/behaviours/ConstantMove.h"
#include "casualkit/behaviours/SimpleMove.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

class ConstantMoveTest : public test::MoverTest {};

TEST_F(ConstantMoveTest, DriftsEveryFrameFromTheGameStartAndThroughItsEnd) {
    ConstantMove& cloud = AddMover<ConstantMove>([](ConstantMove& m) { m.speed = {0, 1, 0}; });
    engine->RunSeconds(0.5);
    EXPECT_EQ(cloud.GetTransform().Position(), Vec3(0));
    StartGame();
    engine->RunFrames(30);  // half a second of frames
    EXPECT_NEAR(cloud.GetTransform().Position().y, 0.5f, 1e-4f);
    EndGame();
    engine->RunFrames(30);
    EXPECT_NEAR(cloud.GetTransform().Position().y, 1, 1e-4f);
    // Ending the game left the drift running, so this call alone accounts for the height staying
    // at 1.
    cloud.SetCanMove(false);
    engine->RunFrames(30);
    EXPECT_NEAR(cloud.GetTransform().Position().y, 1, 1e-4f);
}

TEST_F(ConstantMoveTest, AGameStartLeavesItStillWhenItIsNotToMoveOnStart) {
    ConstantMove& cloud = AddMover<ConstantMove>([](ConstantMove& m) {
        m.speed = {1, 0, 0};
        m.canMoveOnStart = false;
    });
    StartGame();
    engine->RunSeconds(0.5);
    EXPECT_EQ(cloud.GetTransform().Position(), Vec3(0));
}

TEST_F(ConstantMoveTest, ForceToPositionSlidesToTheHeightOfAnotherObject) {
    ConstantMove& sea = AddMover<ConstantMove>([](ConstantMove& m) { m.forceTweenTime = 1; }, {4, 0, 4});
    SceneObject& mark = engine->CreateObject("HighWater");
    mark.GetTransform().SetPosition({-9, 3, -9});
    sea.ForceToPosition(mark.GetTransform());
    engine->RunSeconds(0.5);
    EXPECT_GT(sea.GetTransform().Position().y, 0);
    EXPECT_LT(sea.GetTransform().Position().y, 3);
    // 0.5 + 0.6 = 1.1 s passes the one-second tween. Only the mark's height is taken, so x and z
    // must still be 4.
    engine->RunSeconds(0.6);
    EXPECT_EQ(sea.GetTransform().Position(), Vec3(4, 3, 4));
}

class SimpleMoveTest : public test::MoverTest {};

TEST_F(SimpleMoveTest, ANewSlideReplacesTheOneUnderWayAndStopHoldsIt) {
    SimpleMove& door = AddMover<SimpleMove>({}, {0, 0, 1});
    door.MoveZByDelta(4);
    engine->RunSeconds(2.1);
    EXPECT_FLOAT_EQ(door.GetTransform().Position().z, 5);

    door.MoveZByDelta(-2);
    engine->RunSeconds(1);
    const float midway = door.GetTransform().Position().z;
    EXPECT_LT(midway, 5);
    // The delta does not count from the replaced slide's goal of 5 - 2 = 3.
    door.MoveZByDelta(10);  // from where it is now
    engine->RunSeconds(2.1);
    EXPECT_NEAR(door.GetTransform().Position().z, midway + 10, 1e-4f);

    door.MoveZByDelta(-4);
    engine->RunSeconds(0.5);
    door.StopMove();
    const float stopped = door.GetTransform().Position().z;
    engine->RunSeconds(2);
    EXPECT_EQ(door.GetTransform().Position().z, stopped);
    EXPECT_FALSE(door.moveSeq.IsActive());
}

}  // namespace
}  // namespace ck
