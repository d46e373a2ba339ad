#include "ai/AiFixture.h"
#include "casualkit/ai/LineOfSight.h"
#include "casualkit/ai/RaycastHandler.h"
#include "casualkit/platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

using test::CaseName;

// A viewer at the origin looking along +z with a 90-degree cone of radius 10; targets are unit boxes.
class SightTest : public test::AiTest {
protected:
    LineOfSight& AddViewer(const std::function<void(LineOfSight&)>& setUp = {},
                           const Vec3& position = Vec3(0)) {
        SceneObject& object = Dormant("Guard", position);
        LineOfSight& sight = object.AddComponent<LineOfSight>();
        sight.viewAngle = 90;
        sight.viewRadius = 10;
        sight.targetTags = {"Player"};
        sight.ignoreBlockTags = {"Player"};
        if (setUp) {
            setUp(sight);
        }
        engine->Wake(object);
        return sight;
    }
    SceneObject& AddTarget(const Vec3& position, const std::string& name = "Target",
                           const char* tag = "Player") {
        SceneObject& target = test::MakeBox(*engine, name, position, Vec3(0.5f));
        target.SetTag(tag);
        return target;
    }
    /// Runs past the next search pass (they come every 0.2 s of game time).
    void Pass() { Ticks(11); }
};

// The cone's limits: distance and angle are strict "greater than" tests, and with checkBlock the
// first thing on the ray must be of an ignored tag.
struct ConeCase {
    const char* name;
    Vec3 target;
    bool wall;           // a box halfway between viewer and target
    bool targetIgnored;  // the target's tag is in ignoreBlockTags
    bool checkBlock;
    bool seen;
};

class SightCone : public SightTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(SightCone, SeesWithinItsLimits) {
    const ConeCase& c = GetParam();
    AddTarget(c.target);
    if (c.wall) {
        // Untagged objects never block (the cone ignores them from creation): walls carry a tag.
        test::MakeBox(*engine, "Wall", c.target * 0.5f, Vec3(2, 2, 0.2f)).SetTag("Wall");
    }
    LineOfSight& sight = AddViewer([&](LineOfSight& s) {
        s.checkBlock = c.checkBlock;
        if (!c.targetIgnored) {
            s.ignoreBlockTags.clear();
        }
    });
    Pass();
    EXPECT_EQ(sight.FoundObjects().size(), c.seen ? 1u : 0u);
    EXPECT_EQ(sight.TriggeredFound(), c.seen);
}

const float kEdge = 10 * 0.70710678f;  // a point on the cone's edge at the full radius

INSTANTIATE_TEST_SUITE_P(
    Table, SightCone,
    ::testing::Values(ConeCase{"Ahead", {0, 0, 5}, false, true, true, true},
                      ConeCase{"ExactlyAtTheRadius", {0, 0, 10}, false, true, true, true},
                      ConeCase{"JustBeyondTheRadius", {0, 0, 10.05f}, false, true, true, false},
                      ConeCase{"ExactlyOnTheConeEdge", {kEdge, 0, kEdge}, false, true, true, true},
                      ConeCase{"JustOutsideTheCone", {5.1f, 0, 4.9f}, false, true, true, false},
                      ConeCase{"Behind", {0, 0, -5}, false, true, true, false},
                      ConeCase{"BehindAWall", {0, 0, 6}, true, true, true, false},
                      ConeCase{"BehindAWallWithoutTheBlockCheck", {0, 0, 6}, true, true, false, true},
                      ConeCase{"InTheOpenButItsTagBlocks", {0, 0, 5}, false, false, true, false}),
    CaseName());

TEST_F(SightTest, FoundAndLostFireOncePerChangeWithTheLatestObject) {
    std::vector<std::string> found;
    std::vector<std::string> lost;
    LineOfSight& sight = AddViewer([&](LineOfSight& s) {
        s.onTargetFound.AddListener([&found](SceneObject* o) { found.push_back(o->Name()); });
        s.onTargetLost.AddListener([&lost](SceneObject* o) { lost.push_back(o->Name()); });
    });
    EXPECT_EQ(sight.DisplayColor(), sight.lostColor);
    Pass();
    // The first empty pass enters the lost state without an event: nothing has been seen yet.
    EXPECT_TRUE(sight.TriggeredLost());
    EXPECT_TRUE(lost.empty());
    Pass();
    EXPECT_TRUE(lost.empty());

    SceneObject& first = AddTarget({0, 0, 5}, "First");
    Pass();
    SceneObject& second = AddTarget({2, 0, 5}, "Second");
    Pass();
    EXPECT_EQ(found, std::vector<std::string>{"First"});
    EXPECT_EQ(sight.CollidedObject(), &second);
    EXPECT_EQ(sight.FoundObjects().size(), 2u);
    EXPECT_EQ(sight.DisplayColor(), sight.foundColor);

    first.GetTransform().SetPosition({0, 0, 30});
    Pass();
    EXPECT_TRUE(lost.empty());  // Second is still seen
    second.GetTransform().SetPosition({0, 0, -5});
    Pass();
    EXPECT_EQ(lost, std::vector<std::string>{"Second"});
    EXPECT_EQ(sight.DisplayColor(), sight.lostColor);
}

TEST_F(SightTest, ADestroyedTargetIsDroppedAtTheNextPass) {
    std::vector<std::string> lost;
    LineOfSight& sight = AddViewer([&](LineOfSight& s) {
        s.onTargetLost.AddListener([&lost](SceneObject* o) { lost.push_back(o->Name()); });
    });
    SceneObject& target = AddTarget({0, 0, 5});
    Pass();
    ASSERT_EQ(sight.FoundObjects().size(), 1u);
    engine->Destroy(target);
    Pass();
    EXPECT_TRUE(sight.FoundObjects().empty());
    EXPECT_TRUE(sight.TriggeredLost());
    EXPECT_TRUE(lost.empty());  // the last object seen no longer exists to be named
}

TEST_F(SightTest, FeedsAnAgentThroughItsWiredEvents) {
    AiStimulus& stimulus = AddStimulus(AiState::Flee, {0, 0, 5});
    stimulus.GetObject().AddComponent<BoxCollider>();
    AiController& agent = AddAgent({}, Vec3(0, 0, -1));
    LineOfSight& sight = AddViewer([&](LineOfSight& s) {
        s.onTargetFound.AddListener([&agent](SceneObject* o) { agent.FoundTarget(o); });
        s.onTargetLost.AddListener([&agent](SceneObject* o) { agent.LostTarget(o); });
    });
    Pass();
    EXPECT_TRUE(sight.TriggeredFound());
    EXPECT_EQ(agent.currState, AiState::Flee);
    stimulus.GetTransform().SetPosition({0, 0, 50});
    Pass();
    EXPECT_EQ(agent.currState, AiState::Idle);
}

// The display fan: n = viewAngle x displayResolution rays plus one, n triangles.
struct FanCase {
    const char* name;
    float angle;
    float resolution;
    std::size_t vertices;
    std::size_t triangles;
};

class SightFan : public SightTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(SightFan, HasOneTrianglePerStep) {
    const FanCase& c = GetParam();
    LogCapture log;
    LineOfSight& sight = AddViewer([&](LineOfSight& s) {
        s.viewAngle = c.angle;
        s.displayResolution = c.resolution;
    });
    Ticks(3);
    const SightDisplayMesh& mesh = sight.DisplayMesh();
    EXPECT_EQ(mesh.name, "Display Mesh");
    EXPECT_EQ(mesh.vertices.size(), c.vertices);
    EXPECT_EQ(mesh.triangles.size(), 3 * c.triangles);
    EXPECT_EQ(mesh.normals.size(), c.vertices);
    if (c.triangles == 0) {
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // once, not every tick
        EXPECT_TRUE(
            log.Has(LogLevel::Error,
                    "LineOfSight: Guard has no display rays (viewAngle x displayResolution rounds to 0)"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SightFan,
                         ::testing::Values(FanCase{"OneRayPerDegree", 90, 1, 92, 90},
                                           FanCase{"HalfARayPerDegree", 60, 0.5f, 32, 30},
                                           FanCase{"RoundsToZero", 90, 0.004f, 0, 0}),
                         CaseName());

TEST_F(SightTest, TheFanStopsAtTheDisplayLayerOnly) {
    PhysicsSystem::Of(*engine)->SetLayerName(8, "Walls");
    SceneObject& wall = test::MakeBox(*engine, "Wall", {0, 0, 4}, Vec3(20, 2, 0.2f));
    wall.SetLayer(8);
    LineOfSight& walls = AddViewer([](LineOfSight& s) { s.targetMeshLayerMask = "Walls"; });
    LineOfSight& plain = AddViewer({}, Vec3(0.001f, 0, 0));
    Ticks(2);
    // The middle ray of 91 looks straight ahead.
    const Vec3 middle = walls.DisplayMesh().vertices[46];
    EXPECT_NEAR(middle.z, 3.9f, 1e-3f);
    EXPECT_NEAR(plain.DisplayMesh().vertices[46].z, 10, 1e-3f);
    for (const int t : walls.DisplayMesh().triangles) {
        ASSERT_LT(static_cast<std::size_t>(t), walls.DisplayMesh().vertices.size());
    }
    EXPECT_NEAR(walls.DisplayMesh().normals[1].y, 1, 1e-4f);  // a flat fan faces up
}

// The feeler ray: a tag with a row fires once, then rests for the cooldown; tags without a row
// never block a later trigger.
class RayTrapTest : public test::AiTest {
protected:
    RaycastHandler& AddTrap(RayDirection direction, const std::function<void(RaycastHandler&)>& setUp = {}) {
        SceneObject& object = Dormant("Trap");
        object.GetTransform().SetEulerAngles({0, 90, 0});  // forward is +x
        RaycastHandler& trap = object.AddComponent<RaycastHandler>();
        trap.rayDirection = direction;
        trap.raycastRange = 5;
        trap.triggerCooldown = 1;
        trap.events.emplace_back().id = "Player";
        trap.events.back().events.AddListener([this] { ++fired; });
        if (setUp) {
            setUp(trap);
        }
        engine->Wake(object);
        return trap;
    }
    int fired = 0;
};

struct DirectionCase {
    const char* name;
    RayDirection direction;
    Vec3 expected;
    Vec3 end;
};

class RayTrapDirection : public RayTrapTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(RayTrapDirection, FollowsTheObjectsAxesAsMade) {
    const DirectionCase& c = GetParam();
    RaycastHandler& trap = AddTrap(c.direction);
    trap.GetTransform().SetEulerAngles({0, 0, 0});  // later turns do not move the ray
    EXPECT_NEAR(glm::distance(trap.RaycastDir(), c.expected), 0, 1e-5f);
    EXPECT_EQ(trap.RaycastEnd(), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RayTrapDirection,
    ::testing::Values(DirectionCase{"Forward", RayDirection::Forward, {1, 0, 0}, {0, 0, 5}},
                      DirectionCase{"Back", RayDirection::Back, {-1, 0, 0}, {0, 0, -5}},
                      DirectionCase{"Left", RayDirection::Left, {0, 0, 1}, {-5, 0, 0}},
                      DirectionCase{"Right", RayDirection::Right, {0, 0, -1}, {5, 0, 0}},
                      DirectionCase{"Up", RayDirection::Up, {0, 1, 0}, {0, 5, 0}},
                      DirectionCase{"Down", RayDirection::Down, {0, -1, 0}, {0, -5, 0}}),
    CaseName());

TEST_F(RayTrapTest, FiresOnceThenRestsForItsCooldown) {
    RaycastHandler& trap = AddTrap(RayDirection::Forward);
    SceneObject& runner = test::MakeBox(*engine, "Runner", {3, 0, 0});
    runner.SetTag("Player");
    Ticks(10);
    EXPECT_EQ(fired, 1);  // on the first tick
    EXPECT_FALSE(trap.CanTrigger());
    Ticks(38);  // 0.96 s in all
    EXPECT_EQ(fired, 1);
    Ticks(10);
    EXPECT_EQ(fired, 2);
}

TEST_F(RayTrapTest, AHitWithoutARowNeverBlocksALaterTrigger) {
    AddTrap(RayDirection::Forward);
    SceneObject& crate = test::MakeBox(*engine, "Crate", {2, 0, 0});
    crate.SetTag("Crate");
    Ticks(10);
    EXPECT_EQ(fired, 0);
    engine->Destroy(crate);
    SceneObject& runner = test::MakeBox(*engine, "Runner", {4, 0, 0});
    runner.SetTag("Player");
    Ticks(2);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace ck
