/*
 * Feeds pointer input to a swipe controller and checks which events a drag raises, in what order,
 * and how a drag launches a body. The listeners write into one shared list, so a comparison with
 * it covers order, repeats and absence alike. A drag goes press, frame, StartDrag, then move,
 * frame, CheckDrag; the tests make the drag calls themselves.
 */
#include "casualkit/control/SwipeInputController.h"
#include "casualkit/engine/input/InputSystem.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "control/ControlFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ck {
namespace {

using test::ControlTest;

constexpr Vec2 kStart{540, 960};

class SwipeTest : public ControlTest {
protected:
    SwipeTest() {
        swipe = &engine->CreateObject("Swipe").AddComponent<SwipeInputController>();
        swipe->onSwipedRight.AddListener([this] { seen.emplace_back("right"); });
        swipe->onSwipedLeft.AddListener([this] { seen.emplace_back("left"); });
        swipe->onSwipedUp.AddListener([this] { seen.emplace_back("up"); });
        swipe->onSwipedDown.AddListener([this] { seen.emplace_back("down"); });
        swipe->onSwipe.AddListener([this] { seen.emplace_back("swipe"); });
        swipe->onSwipeLaunched.AddListener([this] { seen.emplace_back("launched"); });
    }

    /// Presses at kStart and opens a drag there.
    void Press() {
        engine->GetSystem<InputSystem>()->PointerDown(kStart);
        engine->RunFrames(1);
        swipe->StartDrag();
    }
    /// Moves the held pointer by `delta` pixels from the drag start and checks the drag.
    void DragTo(const Vec2& delta) {
        // The offset counts from kStart even after a later StartDrag, so -200 followed by -260
        // moves the pointer only 60 pixels left.
        engine->GetSystem<InputSystem>()->PointerMove(kStart + delta);
        engine->RunFrames(1);
        swipe->CheckDrag();
    }

    SwipeInputController* swipe = nullptr;
    std::vector<std::string> seen;
};

struct SwipeCase {
    std::string name;
    // Travel in pixels that each axis must exceed, x and y separately, to raise its direction.
    Vec2 sensitivity{0.5f, 0.5f};
    Vec2 delta{0};
    std::vector<std::string> events;
};

// Failures name the case rather than printing its bytes.
void PrintTo(const SwipeCase& param, std::ostream* out) {
    *out << param.name;
}

class SwipeDirections : public SwipeTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeDirections, RaiseTheCrossedAxes) {
    const SwipeCase& param = GetParam();
    swipe->swipeSensitivity = param.sensitivity;
    Press();
    DragTo(param.delta);
    EXPECT_EQ(seen, param.events);
}

// The comparison is strict: a travel of 50 against 50 raises no direction. The vertical event
// comes before the horizontal one, and the general swipe comes last even when neither axis
// crossed.
INSTANTIATE_TEST_SUITE_P(
    SwipeInputController, SwipeDirections,
    ::testing::Values(SwipeCase{"Right", {50, 50}, {60, 0}, {"right", "swipe"}},
                      SwipeCase{"Left", {50, 50}, {-60, 10}, {"left", "swipe"}},
                      SwipeCase{"Up", {50, 50}, {0, 60}, {"up", "swipe"}},
                      SwipeCase{"Down", {50, 50}, {-10, -60}, {"down", "swipe"}},
                      SwipeCase{"DiagonalVerticalFirst", {50, 50}, {60, -60}, {"down", "right", "swipe"}},
                      SwipeCase{"ExactlyAtTheThreshold", {50, 50}, {50, -50}, {"swipe"}},
                      SwipeCase{"UnderTheThreshold", {50, 80}, {40, 70}, {"swipe"}},
                      SwipeCase{"DefaultTakesOnePixel", {0.5f, 0.5f}, {1, 0}, {"right", "swipe"}}),
    test::CaseName{});

TEST_F(SwipeTest, RecognisedDragStaysClosedUntilTheNextStart) {
    swipe->swipeSensitivity = Vec2(50, 50);
    Press();
    // 20 is under 50, so this check raises only the general swipe and leaves the drag open; 60
    // then crosses and closes it, and the move to -200 adds nothing.
    DragTo({20, 0});
    EXPECT_TRUE(swipe->isDragging);
    DragTo({60, 0});
    EXPECT_FALSE(swipe->isDragging);
    DragTo({-200, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"swipe", "right", "swipe"}));

    swipe->StartDrag();  // at (-200, 0) from the first start
    seen.clear();
    DragTo({-260, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "swipe"}));
    EXPECT_EQ(swipe->initMousePos, Vec3(kStart.x - 200, kStart.y, 0));
}

TEST_F(SwipeTest, EveryCheckOfAnOpenDragLaunchesTheBody) {
    SceneObject& ball = engine->CreateObject("Ball");
    ball.AddComponent<BoxCollider>();
    RigidBody& body = ball.AddComponent<RigidBody>();
    // Starts off so that the check after the first launch can show that launching turns it on.
    body.useGravity = false;
    swipe->targetRigidbody = &body;
    // The push changes velocity directly, so the expected velocities below are the force itself
    // with x scaled by the swipe direction.
    swipe->launchType = ForceMode::VelocityChange;
    swipe->swipeSensitivity = Vec2(50, 50);
    swipe->ChangeSwipeForce("10 5 2");
    EXPECT_EQ(swipe->swipeLaunchForce, Vec3(10, 5, 2));

    Press();
    swipe->CheckDrag();  // no travel yet: x is scaled by a zero direction
    EXPECT_EQ(body.Velocity(), Vec3(0, 5, 2));
    EXPECT_TRUE(body.useGravity);
    // The second check, after a frame of the gravity the first one switched on.
    engine->GetSystem<InputSystem>()->PointerMove(kStart + Vec2(-60, 0));
    engine->RunFrames(1);
    // Sampled after the frame so that the difference below leaves out gravity and holds only the
    // launch: 60 pixels left turns x from 10 to -10, while y and z keep their values.
    const Vec3 before = body.Velocity();
    swipe->CheckDrag();
    EXPECT_NEAR(glm::distance(body.Velocity() - before, Vec3(-10, 5, 2)), 0, 1e-3);
    EXPECT_EQ(seen, (std::vector<std::string>{"launched", "swipe", "launched", "left", "swipe"}));

    // A zero force still pushes (nothing) but is no launch.
    swipe->ChangeSwipeForce("0 0 0");
    // The 60 pixel swipe closed the last drag, so a new one must be opened for the check to raise
    // anything.
    swipe->StartDrag();
    seen.clear();
    swipe->CheckDrag();
    EXPECT_EQ(seen, std::vector<std::string>{"swipe"});
}

}  // namespace
}  // namespace ck
