#include "behaviours/MoverFixture.h"
#include "casualkit/behaviours/ObjectMoveLoop.h"
#include "casualkit/platform/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ck {
namespace {

// A platform looping 4 units along +X at 2 units a second: each leg takes two seconds. No game is
// started: the loop does not wait for one.
class ObjectMoveLoopTest : public test::MoverTest {
protected:
    ObjectMoveLoop& AddLoop(float speedX, const std::string& name = "Platform") {
        return AddMover<ObjectMoveLoop>(
            [speedX](ObjectMoveLoop& m) {
                m.moveSpeed = {speedX, 0, 0};
                m.moveDistance = {4, 0, 0};
            },
            {1, 0, 0}, name);
    }
};

TEST_F(ObjectMoveLoopTest, GoesToTheFarEndAndBackAtItsSpeed) {
    ObjectMoveLoop& loop = AddLoop(2);
    Transform& transform = loop.GetTransform();
    engine->RunFrames(1);
    EXPECT_EQ(loop.startPos, Vec3(1, 0, 0));
    EXPECT_EQ(loop.endPos, Vec3(5, 0, 0));

    struct Check {
        double seconds;  // since the last check
        float x;
        bool isPong;
    };
    // Linear legs: halfway after one second, the far end after two, back after four.
    const Check checks[] = {{1, 3, false}, {1.05, 5, true}, {1, 3, true}, {1, 1, false}};
    for (const Check& check : checks) {
        engine->RunSeconds(check.seconds);
        EXPECT_NEAR(transform.Position().x, check.x, 0.15f);
        EXPECT_EQ(loop.isPong, check.isPong);
    }
}

// A leg lasts its distance over the x speed, which cannot be worked out at zero, below zero or NaN:
// the loop says so and holds still instead of dividing by zero.
TEST_F(ObjectMoveLoopTest, ASpeedThatIsNotAboveZeroIsAnErrorAndHoldsTheObject) {
    struct Case {
        float speed;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {-1.5f, "-1.5"}, {std::numeric_limits<float>::quiet_NaN(), "NaN"}};
    for (const Case& c : cases) {
        LogCapture log;
        ObjectMoveLoop& loop = AddLoop(c.speed);
        engine->RunSeconds(1);
        EXPECT_TRUE(
            log.Has(LogLevel::Error, std::string("ObjectMoveLoop: Platform cannot loop at an x speed of ") +
                                         c.text + "; the x speed must be above 0"))
            << c.text;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.text;
        EXPECT_EQ(loop.GetTransform().Position(), Vec3(1, 0, 0)) << c.text;
        engine->Destroy(loop.GetObject());
        engine->RunFrames(1);
    }
}

TEST_F(ObjectMoveLoopTest, AStalledLoopCarriesOnOnceTheSpeedIsPositive) {
    LogCapture log;
    ObjectMoveLoop& loop = AddLoop(0);
    engine->RunSeconds(0.5);
    loop.AdjustMoveSpeed("4 0 0");
    engine->RunSeconds(0.55);
    EXPECT_NEAR(loop.GetTransform().Position().x, 3, 0.15f);
    const Vec3 position = loop.GetTransform().Position();
    EXPECT_FALSE(std::isnan(position.x));
}

TEST_F(ObjectMoveLoopTest, DisablingPausesTheLoopAndEnablingResumesItTowardsTheSameEnd) {
    ObjectMoveLoop& loop = AddLoop(2);
    engine->RunSeconds(1);
    loop.SetEnabled(false);
    const float pausedAt = loop.GetTransform().Position().x;
    engine->RunSeconds(1);
    EXPECT_EQ(loop.GetTransform().Position().x, pausedAt);
    loop.SetEnabled(true);
    engine->RunSeconds(1.1);  // one second from x = 3 to the far end, then the way back begins
    EXPECT_NEAR(loop.GetTransform().Position().x, 5, 0.25f);
    EXPECT_TRUE(loop.isPong);
}

}  // namespace
}  // namespace ck
