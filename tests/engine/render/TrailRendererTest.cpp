#include "casualkit/engine/render/LineRenderer.h"
#include "casualkit/engine/render/TrailRenderer.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

// Frames of a quarter second: every time and distance below is exact in binary.
constexpr float kFrame = 0.25f;

class TrailTest : public test::EngineTest {
protected:
    TrailTest() : object(engine->CreateObject("Rider")), trail(object.AddComponent<TrailRenderer>()) {}

    // Moves the object by `step` along X before each of `frames` frames.
    void Ride(float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            object.GetTransform().SetPosition(object.GetTransform().Position() + Vec3(step, 0, 0));
            engine->RunFrames(1, kFrame);
        }
    }

    SceneObject& object;
    TrailRenderer& trail;
};

TEST_F(TrailTest, APointIsLaidEachTimeTheObjectHasMovedTheMinimumDistance) {
    struct Case {
        float step;
        float minVertexDistance;
        int expected;  // points after the first frame and 8 more
    };
    const Case cases[] = {
        {0.25f, 0.5f, 5},                   // 0, 0.5, 1, 1.5, 2
        {0.25f, 0.25f, 9},                  // every frame
        {0.25f, 1.f, 3},                    // 0, 1, 2
        {0.25f, 0.f, 9},   {0.f, 0.1f, 1},  // standing still: the first point only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", min " << c.minVertexDistance);
        trail.Clear();
        object.GetTransform().SetPosition(Vec3(0));
        trail.time = 100;
        trail.minVertexDistance = c.minVertexDistance;
        engine->RunFrames(1, kFrame);
        Ride(c.step, 8);
        ASSERT_EQ(trail.PositionCount(), c.expected);
        EXPECT_EQ(trail.Points().front().position, Vec3(0));
        for (std::size_t i = 1; i < trail.Points().size(); ++i) {
            EXPECT_GE(glm::distance(trail.Points()[i].position, trail.Points()[i - 1].position),
                      c.minVertexDistance);
        }
    }
}

TEST_F(TrailTest, PointsGoOnceOlderThanTheTrailTime) {
    trail.time = 0.5f;
    trail.minVertexDistance = 0;
    Ride(1, 8);
    // Laid now, a quarter and a half second ago; older ones are gone.
    ASSERT_EQ(trail.PositionCount(), 3);
    const double now = trail.Points().back().time;
    EXPECT_EQ(trail.Points().front().time, now - 0.5);
    EXPECT_EQ(trail.Points().front().position, Vec3(6, 0, 0));
    EXPECT_EQ(trail.WorldBounds().Min(), Vec3(6, 0, 0));
    EXPECT_EQ(trail.WorldBounds().Max(), Vec3(8, 0, 0));

    // Not emitting: the trail only ages, one point a frame, until it is gone.
    trail.SetEmitting(false);
    Ride(1, 1);
    EXPECT_EQ(trail.PositionCount(), 2);
    Ride(1, 2);
    EXPECT_EQ(trail.PositionCount(), 0);

    // Disabled: nothing is laid or aged.
    trail.SetEmitting(true);
    Ride(1, 1);
    trail.SetEnabled(false);
    Ride(1, 4);
    EXPECT_EQ(trail.PositionCount(), 1);
}

TEST(LineRenderer, PointsOutsideTheListAreErrors) {
    test::TempFolder folder;
    const std::unique_ptr<Engine> engine = MakeEngine(EngineConfig{folder.Path(), "casualkit-test", 1});
    SceneObject& object = engine->CreateObject("Guide");
    object.GetTransform().SetPosition(Vec3(10, 0, 0));
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(2, Vec3(0, 4, 0));
    LogCapture log;
    line.SetPosition(5, Vec3(1));
    EXPECT_EQ(line.GetPosition(-1), Vec3(0));
    EXPECT_TRUE(log.Has(LogLevel::Error, "LineRenderer on Guide: no point 5 (it has 3)"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "LineRenderer on Guide: no point -1 (it has 3)"));
    // World points by default; points in the object's space move with it.
    EXPECT_EQ(line.WorldBounds().Max(), Vec3(0, 4, 0));
    line.useWorldSpace = false;
    EXPECT_EQ(line.WorldPosition(2), Vec3(10, 4, 0));
    line.SetPositionCount(-2);
    EXPECT_EQ(line.PositionCount(), 0);
}

}  // namespace
}  // namespace ck
