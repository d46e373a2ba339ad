/*
 * Checks how agents work with their global coordinator: counting the living, turning deaths into
 * win and lose events, sorting waypoint sets, and a follow behaviour that walks those sets, chases
 * stimuli and steers round obstacles. The coordinator counts the agents present when it wakes, so
 * tests of the count add their agents first; a later agent joins only by counting itself. Tests of
 * a route do the reverse and create the coordinator before the follower. A separate mover that
 * heads for touched waypoint volumes is covered at the end.
 */
#include "ai/AiFixture.h"
#include "casualkit/ai/ProximityWaypoint.h"
#include "casualkit/platform/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace ck {
namespace {

using test::CaseName;

class AiCoordinationTest : public test::AiTest {
protected:
    /// A coordinator made after `agents` agents, with the objective and counts `setUp` gives it.
    AiGlobalController& AddCoordinator(const std::function<void(AiGlobalController&)>& setUp = {}) {
        // The object sleeps until setUp has run, so limits and listeners are in place when waking
        // triggers the first count and its events.
        SceneObject& object = Dormant("Coordinator");
        AiGlobalController& coordinator = object.AddComponent<AiGlobalController>();
        if (setUp) {
            setUp(coordinator);
        }
        engine->Wake(object);
        return coordinator;
    }
    // The engine owns the agents. A returned pointer dies with its object and must not be used
    // once that agent has been destroyed.
    std::vector<AiController*> AddAgents(int count) {
        std::vector<AiController*> agents;
        for (int i = 0; i < count; ++i) {
            agents.push_back(&AddAgent({}, Vec3(static_cast<float>(i), 0, 0), "Agent" + std::to_string(i)));
        }
        return agents;
    }
    /// A waypoint object at `position`.
    Transform& Waypoint(const std::string& name, const Vec3& position) {
        SceneObject& object = engine->CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.GetTransform();
    }
};

// Deaths of three agents under each objective: the live counts reported and the objective events.
struct ObjectiveCase {
    const char* name;
    AiObjectiveType objective;
    int requirement;  // the level's first score requirement
    // Each entry is the number of deaths (1 to 3) at the moment the event fired, so an event that
    // fires again adds another entry.
    std::vector<int> winsAfterDeath;
    std::vector<int> losesAfterDeath;
};

class AiObjective : public AiCoordinationTest, public ::testing::WithParamInterface<ObjectiveCase> {};

TEST_P(AiObjective, RaisesItsEventsAtTheQualifyingDeaths) {
    const ObjectiveCase& c = GetParam();
    // The requirement must be set before the coordinator wakes, because that is when it becomes
    // targetAlive.
    levels->levelList->data[0].rating.m_scoreReqs = {c.requirement};
    std::vector<AiController*> agents = AddAgents(3);
    std::vector<int> counted;
    std::vector<int> died;
    std::vector<int> wins;
    std::vector<int> loses;
    int deaths = 0;
    AiGlobalController& coordinator = AddCoordinator([&](AiGlobalController& g) {
        g.currObjective = c.objective;
        g.onAiCounted.AddListener([&counted](int n) { counted.push_back(n); });
        g.onAiDied.AddListener([&died](int n) { died.push_back(n); });
        g.onWin.AddListener([&] { wins.push_back(deaths); });
        g.onLose.AddListener([&] { loses.push_back(deaths); });
    });
    EXPECT_EQ(counted, std::vector<int>{3});
    EXPECT_EQ(coordinator.targetAlive, c.requirement);
    StartGame();
    for (AiController* agent : agents) {
        // Raised before the destruction, so events caused by this death record its own number: the
        // first death is 1.
        ++deaths;
        engine->Destroy(agent->GetObject());
        // One tick for each agent lets its destruction take effect alone, so the live counts
        // arrive as 2, 1, 0.
        Ticks(1);
    }
    EXPECT_EQ(died, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(wins, c.winsAfterDeath);
    EXPECT_EQ(loses, c.losesAfterDeath);
}

// Save with requirement 2 survives the first death, since 2 are left, then loses at 1 left and
// again at 0. ScoreElimination with requirement 2 compares kills instead: the second death reaches
// it and the third, being past it, wins again. Elimination ignores its requirement of 100 and wins
// once, when nobody is left.
INSTANTIATE_TEST_SUITE_P(
    Table, AiObjective,
    ::testing::Values(ObjectiveCase{"EliminationWinsOnceAtZero", AiObjectiveType::Elimination, 100, {3}, {}},
                      ObjectiveCase{"SaveLosesBelowTheRequirement", AiObjectiveType::Save, 2, {}, {2, 3}},
                      ObjectiveCase{"ScoreEliminationWinsAtEachKillFromTheRequirement",
                                    AiObjectiveType::ScoreElimination,
                                    2,
                                    {2, 3},
                                    {}},
                      ObjectiveCase{"NoneRaisesNothing", AiObjectiveType::None, 1, {}, {}}),
    CaseName());

TEST_F(AiCoordinationTest, CountThresholdsAndDeathsOutsideAGame) {
    std::vector<AiController*> agents = AddAgents(2);
    int maxima = 0;
    int minima = 0;
    AiGlobalController& coordinator = AddCoordinator([&](AiGlobalController& g) {
        // The coordinator counts two agents on waking, one short of this maximum; the late agent
        // brings the count to 3 and raises onReachedMax once.
        g.aiMaxCount = 3;
        g.aiMinCount = 0;
        g.onReachedMax.AddListener([&maxima] { ++maxima; });
        g.onReachedMin.AddListener([&minima] { ++minima; });
    });
    // An agent that counts itself joins the count (one already present would be counted twice).
    AddAgent([](AiController& a) { a.countSpawnOnStart = true; }, Vec3(9, 0, 0), "Late");
    EXPECT_EQ(coordinator.currAlive, 3);
    EXPECT_EQ(maxima, 1);

    engine->Destroy(agents[0]->GetObject());  // on the menu: not counted
    Ticks(1);
    EXPECT_EQ(coordinator.currAlive, 3);

    StartGame();
    // Deaths in a game do count: 3 becomes 2 here and 1 after the next. The uncounted menu death
    // leaves the count one above the agents really alive, so the minimum of 0 is reached only by
    // the direct AiDied call.
    engine->Destroy(agents[1]->GetObject());
    Ticks(1);
    EXPECT_EQ(minima, 0);
    engine->Destroy(engine->FindObject("Late")->GetComponent<AiController>()->GetObject());
    Ticks(1);
    EXPECT_EQ(coordinator.currAlive, 1);
    EXPECT_EQ(minima, 0);
    coordinator.AiDied();
    EXPECT_EQ(minima, 1);  // the last agent gone
}

TEST_F(AiCoordinationTest, SortsWaypointsFarthestFirst) {
    Transform& near = Waypoint("Near", {1, 0, 0});
    Transform& far = Waypoint("Far", {0, 0, 5});
    Transform& middle = Waypoint("Middle", {-3, 0, 0});
    AiGlobalController& coordinator = AddCoordinator([&](AiGlobalController& g) {
        g.autoSortWaypoints = true;
        // The set is given unsorted, at distances 1, 5 and 3 from the origin. Middle lies at x -3,
        // so a sort by coordinate instead of distance would put it in the wrong place.
        g.wayPointSet.push_back(AiWaypointSet{{near, far, middle}});
    });
    const std::vector<Ref<Transform>>& sorted = coordinator.GetWaypointSet(0);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].Get(), &far);
    EXPECT_EQ(sorted[1].Get(), &middle);
    EXPECT_EQ(sorted[2].Get(), &near);

    LogCapture log;
    // An index without a set gives an empty list along with the error, so a caller can still loop
    // over the result.
    EXPECT_TRUE(coordinator.GetWaypointSet(4).empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "AIGlobal: Coordinator has no waypoint set 4"));
}

TEST(AiCoordinatorAlone, WithoutALevelManagerItSwitchesToElimination) {
    // A plain TEST has no fixture to run the suite setup, so it is called by hand before the
    // engine is made.
    test::EngineTest::SetUpTestSuite();
    const auto engine = MakeEngine();
    LogCapture log;
    SceneObject& object = engine->CreateObject("Coordinator", nullptr, true);
    AiGlobalController& coordinator = object.AddComponent<AiGlobalController>();
    // Set while the object is still asleep, so waking finds Save with no level to take a
    // requirement from. Elimination, the fallback, needs none.
    coordinator.currObjective = AiObjectiveType::Save;
    engine->Wake(object);
    EXPECT_EQ(coordinator.currObjective, AiObjectiveType::Elimination);
    EXPECT_TRUE(log.Has(LogLevel::Error, "AIGlobal: LevelManager not found! Switching to Elimination mode"));
}

// Following: a sensed target, then the coordinator's waypoints when nothing is sensed.
class AiFollowTest : public AiCoordinationTest {
protected:
    AiController& AddFollower(const std::function<void(AiFollowState&)>& setUp,
                              const Vec3& position = Vec3(0)) {
        return AddAgent(
            [&](AiController& a) {
                AiFollowState& follow = a.GetObject().AddComponent<AiFollowState>();
                setUp(follow);
                a.followState = &follow;
                a.currState = AiState::Follow;
            },
            position, "Follower");
    }
};

TEST_F(AiFollowTest, WalksTheWaypointSetInOrderAndLoops) {
    std::vector<Ref<Transform>> route{Waypoint("W0", {0, 0, 6}), Waypoint("W1", {6, 0, 6}),
                                      Waypoint("W2", {6, 0, 0})};
    AddCoordinator([&](AiGlobalController& g) { g.wayPointSet.push_back(AiWaypointSet{route}); });
    std::vector<int> reached;
    AiController& agent = AddFollower([&](AiFollowState& f) {
        f.useWaypoint = true;
        f.overlapOffset = 0.5f;
    });
    AiFollowState& follow = *agent.followState;
    follow.onFollowReached.AddListener([&] {
        // The event can be raised more than once for the same waypoint, so an index is recorded
        // only when it differs from the last one.
        if (reached.empty() || reached.back() != follow.currWaypointIndex) {
            reached.push_back(follow.currWaypointIndex);
        }
    });
    StartGame();
    Ticks(400);  // 5 units/s: about 1.2 s a leg
    // This has to be an ASSERT: with fewer than five entries, the range taken below would run past
    // the end of the vector. The expected order also shows the wrap from index 2 back to 0.
    ASSERT_GE(reached.size(), 5u);
    EXPECT_EQ(std::vector<int>(reached.begin(), reached.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(AiFollowTest, FollowsASensedTargetAndReportsReachingIt) {
    AiStimulus& stimulus = AddStimulus(AiState::Follow, {0, 0, 4});
    int reached = 0;
    AiController& agent =
        AddFollower([&](AiFollowState& f) { f.onFollowReached.AddListener([&reached] { ++reached; }); });
    StartGame();
    agent.FoundTarget(&stimulus.GetObject());
    // At 5 units/s the 4 units to the stimulus take about 0.8 s. Ten ticks are enough to see the
    // agent under way but not arriving; the forty after them bring it there.
    Ticks(10);
    EXPECT_EQ(reached, 0);
    EXPECT_GT(agent.GetTransform().Position().z, 0.5f);
    Ticks(40);
    EXPECT_GT(reached, 0);
    EXPECT_EQ(agent.followState->followTarget.Get(), &stimulus.GetTransform());
}

// The closest-waypoint search runs from the current index to the end; index 0 stays a candidate.
struct ClosestCase {
    const char* name;
    int currentIndex;
    Vec3 agentAt;
    int offset;
    int expected;
};

class AiClosestWaypoint : public AiFollowTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(AiClosestWaypoint, ConsidersTheRestOfTheRouteAndTheStart) {
    const ClosestCase& c = GetParam();
    std::vector<Ref<Transform>> route;
    for (int i = 0; i < 4; ++i) {
        route.emplace_back(Waypoint("W" + std::to_string(i), {10.f * static_cast<float>(i), 0, 0}));
    }
    AddCoordinator([&](AiGlobalController& g) { g.wayPointSet.push_back(AiWaypointSet{route}); });
    AiController& agent = AddFollower([](AiFollowState& f) { f.useWaypoint = true; }, c.agentAt);
    AiFollowState& follow = *agent.followState;
    // Set by hand after the agent is awake, so the search starts from the index of the case and
    // not from where the follower began.
    follow.currWaypointIndex = c.currentIndex;
    follow.GetNewWaypoint(c.offset);
    EXPECT_EQ(follow.currWaypointIndex, c.expected);
    EXPECT_EQ(follow.followTarget.Get(), route[static_cast<std::size_t>(c.expected)].Get());
}

// The waypoints stand at x 0, 10, 20 and 30. From index 2 with the agent at x 11, the candidates
// 2, 3 and 0 are 9, 19 and 11 away, so 2 wins although waypoint 1 is nearer. The offset is added
// after the search: from index 0, the closest is 1 and an offset of 2 gives 3. At x 29 the closest
// is 3, and adding 1 passes the last index, so the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, AiClosestWaypoint,
    ::testing::Values(ClosestCase{"WaypointOneIsSkippedFromIndexTwo", 2, {11, 0, 0}, 0, 2},
                      ClosestCase{"IndexZeroStaysACandidate", 2, {1, 0, 0}, 0, 0},
                      ClosestCase{"FromTheStartEveryWaypointCounts", 0, {11, 0, 0}, 0, 1},
                      ClosestCase{"TheOffsetIsAdded", 0, {11, 0, 0}, 2, 3},
                      ClosestCase{"PastTheEndWrapsToZero", 2, {29, 0, 0}, 1, 0}),
    CaseName());

TEST_F(AiFollowTest, WaypointMistakesAreReportedNotFollowed) {
    LogCapture log;
    AiController& off = AddFollower([](AiFollowState&) {});
    // Asking for a waypoint while useWaypoint is off is an error that also takes the agent out of
    // Follow and into Idle.
    off.followState->GetNewWaypoint(0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "AIFollow: Waypoint use is disabled! Switching to idle"));
    EXPECT_EQ(off.currState, AiState::Idle);

    // No coordinator: nothing to choose from or advance along.
    AiController& on = AddFollower([](AiFollowState& f) { f.useWaypoint = true; }, Vec3(3, 0, 0));
    on.followState->GetNewWaypoint(1);
    EXPECT_FALSE(on.followState->followTarget);
    EXPECT_TRUE(log.Has(LogLevel::Error, "AIFollow: Follower has no waypoint set 0 to choose from"));
    StartGame();
    Ticks(5);  // following nothing: holds still
    EXPECT_EQ(on.GetTransform().Position(), Vec3(3, 0, 0));
}

TEST_F(AiFollowTest, ADestroyedWaypointStopsTheFollower) {
    Transform& only = Waypoint("W0", {0, 0, 8});
    AddCoordinator([&](AiGlobalController& g) { g.wayPointSet.push_back(AiWaypointSet{{only}}); });
    AiController& agent = AddFollower([](AiFollowState& f) { f.useWaypoint = true; });
    StartGame();
    Ticks(5);
    // The only waypoint vanishes while the agent is walking to it. One tick lets the destruction
    // take effect before the resting position is read.
    engine->Destroy(only.GetObject());
    Ticks(1);
    const Vec3 before = agent.GetTransform().Position();
    Ticks(10);
    EXPECT_EQ(agent.GetTransform().Position(), before);
}

// The feelers point 45 degrees to each side of the agent's forward; an obstacle on one side steers
// along the other for obstacleAvoidTime.
struct FeelerCase {
    const char* name;
    std::vector<Vec3> obstacles;
    const char* tag;
    AiAvoidState expected;
};

class AiFeelers : public AiFollowTest, public ::testing::WithParamInterface<FeelerCase> {};

TEST_P(AiFeelers, SidestepWhatTheySee) {
    const FeelerCase& c = GetParam();
    for (const Vec3& at : c.obstacles) {
        test::MakeBox(*engine, "Rock", at).SetTag(c.tag);
    }
    // The target lies straight ahead, so the agent keeps facing +z and its feelers stay on the
    // diagonals where the obstacles are placed.
    AiStimulus& stimulus = AddStimulus(AiState::Follow, {0, 0, 20});
    AiController& agent = AddFollower([](AiFollowState& f) { f.obstacleAvoidTime = 0.5f; });
    StartGame();
    agent.FoundTarget(&stimulus.GetObject());
    Ticks(1);
    AiFollowState& follow = *agent.followState;
    EXPECT_EQ(follow.currAvoidState, c.expected);
    if (c.expected != AiAvoidState::None) {
        // The avoid state names the side that saw the obstacle, while the movement takes the
        // direction of the opposite feeler.
        EXPECT_EQ(agent.moveDirection,
                  c.expected == AiAvoidState::Left ? follow.rightDetection : follow.leftDetection);
        // The rocks have to go before the wait, or the feelers could see them again and start
        // another sidestep. The thirty ticks then let the avoid time of 0.5 s run out.
        for (SceneObject* rock : engine->FindAllWithTag(c.tag)) {
            engine->Destroy(*rock);
        }
        Ticks(30);
        EXPECT_EQ(follow.currAvoidState, AiAvoidState::None);
    }
}

// Seen from the origin facing +z, a box at (-1, 0, 1) lies on the left diagonal and one at (1, 0,
// 1) on the right. The box at (-3, 0, 3) is on the left diagonal too, but about 4.2 units out,
// which is beyond the feeler's reach.
INSTANTIATE_TEST_SUITE_P(
    Table, AiFeelers,
    ::testing::Values(FeelerCase{"LeftSeesAnObstacle", {{-1, 0, 1}}, "Obstacle", AiAvoidState::Left},
                      FeelerCase{"RightSeesAnObstacle", {{1, 0, 1}}, "Obstacle", AiAvoidState::Right},
                      FeelerCase{
                          "BothSeeOneLeftWins", {{-1, 0, 1}, {1, 0, 1}}, "Obstacle", AiAvoidState::Left},
                      FeelerCase{"OtherTagsAreIgnored", {{-1, 0, 1}}, "Wall", AiAvoidState::None},
                      FeelerCase{"BeyondTheFeelersNothing", {{-3, 0, 3}}, "Obstacle", AiAvoidState::None}),
    CaseName());

// The proximity mover heads for the last waypoint volume touched, at its own height.
TEST_F(AiCoordinationTest, AProximityMoverHeadsForTheLastWaypointTouched) {
    Transform& first = Waypoint("First", {0, 5, 10});
    // The gate stands between the mover and First, so the mover touches it on its way without
    // being steered there.
    SceneObject& gate = test::MakeBox(*engine, "Gate", {0, 0, 4}, Vec3(2));
    gate.SetTag("Waypoint");
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    SceneObject& object = Dormant("Walker", {0, 1, 0});
    object.AddComponent<RigidBody>().isKinematic = true;
    object.AddComponent<BoxCollider>();
    ProximityWaypoint& mover = object.AddComponent<ProximityWaypoint>();
    mover.objToMove = object.GetTransform();
    mover.nextWaypoint = first;
    // Only x is set, yet the mover travels along z: x is the speed towards the goal, not a
    // velocity along the x axis.
    mover.moveSpeed = {5, 0, 0};
    engine->Wake(object);
    Ticks(10);
    EXPECT_EQ(object.GetTransform().Position(), Vec3(0, 1, 0));  // no game yet
    StartGame();
    Ticks(200);
    // The gate's volume was touched on the way and became the goal: the mover stops on it, at y 1.
    EXPECT_EQ(mover.nextWaypoint.Get(), &gate.GetTransform());
    EXPECT_NEAR(object.GetTransform().Position().z, 4, 1e-4f);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().y, 1);

    mover.AdjustMoveSpeed(Vec3(0));
    // First is still 6 units further on, so the mover has somewhere to go and only the zero speed
    // keeps it in place.
    mover.nextWaypoint = first;
    Ticks(20);
    EXPECT_NEAR(object.GetTransform().Position().z, 4, 1e-4f);  // speed 0: still
}

}  // namespace
}  // namespace ck
