/*
 * Exercises the agent's state machine and the parts that drive it: state requests, speeds,
 * stimuli, rigid bodies, detection locks and the attack cooldown. Rules with several inputs are
 * run from tables of cases, while longer scenarios use the plain fixture. Agents are configured in
 * the callback given to AddAgent, and scenarios that need them to move or attack call StartGame
 * before stepping time with Ticks, because agents do not act outside a game. Error paths are read
 * from a LogCapture created ahead of the calls expected to log.
 */
#include "ai/AiFixture.h"
#include "casualkit/ai/AiUtility.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/platform/Log.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

using test::CaseName;

class AiControllerTest : public test::AiTest {};

// The machine's rules for a requested state, by which behaviours the agent has.
struct TransitionCase {
    const char* name;
    bool hasFollow;
    bool hasAttack;
    bool attackReady;
    bool locked;
    AiState returnState;
    AiState requested;
    AiState expected;
};

class AiTransition : public test::AiTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(AiTransition, FollowsTheMachineRules) {
    const TransitionCase& c = GetParam();
    // No case requests Wander or names it as the return state, so an agent found in Wander at the
    // end can only have kept its starting state.
    AiController& agent = AddAgent([&](AiController& a) {
        a.currState = AiState::Wander;
        a.returnStateOnLostContact = c.returnState;
        if (c.hasFollow) {
            a.followState = &a.GetObject().AddComponent<AiFollowState>();
        }
        if (c.hasAttack) {
            AiAttackState& attack = a.GetObject().AddComponent<AiAttackState>();
            // Setting canAttack by hand imitates a running cooldown, so no attack has to be fired
            // and no time has to pass first.
            attack.canAttack = c.attackReady;
            a.attackState = &attack;
        }
    });
    // The lock goes on after the setup, when the agent already holds Wander, so it affects the
    // request below and nothing before it.
    agent.isLocked = c.locked;
    agent.ChangeAiState(c.requested);
    EXPECT_EQ(agent.currState, c.expected);
}

// The row with Attack as return state guards against an endless loop: Attack is requested, the
// cooldown rules it out, the return state is Attack again, and the machine settles on Idle. The
// row without a follow behaviour has Flee as its return state to show that a refused Follow goes
// to Idle and not to the return state, unlike a refused Attack.
INSTANTIATE_TEST_SUITE_P(
    Table, AiTransition,
    ::testing::Values(TransitionCase{"FollowWithItsBehaviour", true, false, false, false, AiState::Idle,
                                     AiState::Follow, AiState::Follow},
                      TransitionCase{"FollowWithoutItsBehaviourIdles", false, false, false, false,
                                     AiState::Flee, AiState::Follow, AiState::Idle},
                      TransitionCase{"AttackWhenReady", false, true, true, false, AiState::Idle,
                                     AiState::Attack, AiState::Attack},
                      TransitionCase{"AttackDuringTheCooldownTakesTheReturnState", false, true, false, false,
                                     AiState::Flee, AiState::Attack, AiState::Flee},
                      TransitionCase{"AttackWithoutItsBehaviourTakesTheReturnState", false, false, false,
                                     false, AiState::Flee, AiState::Attack, AiState::Flee},
                      TransitionCase{"AReturnStateOfAttackIdlesInsteadOfAskingAgain", false, true, false,
                                     false, AiState::Attack, AiState::Attack, AiState::Idle},
                      TransitionCase{"FleeIsEnteredAsIs", false, false, false, false, AiState::Idle,
                                     AiState::Flee, AiState::Flee},
                      TransitionCase{"ALockedAgentKeepsItsState", true, true, true, true, AiState::Idle,
                                     AiState::Follow, AiState::Wander}),
    CaseName());

TEST_F(AiControllerTest, AStateNumberThatNamesNoStateIsRefused) {
    LogCapture log;
    AiController& agent = AddAgent();
    // Number 3 stands for Flee. The bad number comes after this valid change, so finding Flee
    // afterwards proves that the state was kept and not reset to a default.
    agent.ChangeAiState(3);
    EXPECT_EQ(agent.currState, AiState::Flee);
    agent.ChangeAiState(9);
    EXPECT_EQ(agent.currState, AiState::Flee);
    EXPECT_TRUE(log.Has(LogLevel::Error, "AiController: Agent has no state 9"));
}

TEST_F(AiControllerTest, ActsOnlyWhileAGameRuns) {
    SceneObject& threat = engine->CreateObject("Threat");
    // The threat is 5 units behind an agent that stands at the origin facing +z, so the flight
    // needs no turn and the whole movement shows up on z.
    threat.GetTransform().SetPosition({0, 0, -5});
    int idles = 0;
    int moves = 0;
    AiController& agent = AddAgent([&](AiController& a) {
        a.currState = AiState::Flee;
        a.target = threat.GetTransform();
        a.onIdle.AddListener([&idles] { ++idles; });
        a.onMove.AddListener([&moves] { ++moves; });
    });
    Ticks(10);
    EXPECT_EQ(agent.GetTransform().Position(), Vec3(0));
    EXPECT_EQ(idles + moves, 0);

    StartGame();
    Ticks(10);
    // Straight away from the threat at 5 units/s, always "idle": a set position leaves nothing to go.
    EXPECT_NEAR(agent.GetTransform().Position().z, 10 * 5 * kStep, 1e-4f);
    EXPECT_EQ(idles, 10);
    EXPECT_EQ(moves, 0);
    EXPECT_NEAR(agent.GetTransform().EulerAngles().y, 0, 1e-3f);  // already facing +z

    // Ending the game has to stop the agent at once: the same ten ticks that moved it before now
    // change neither its position nor the idle count.
    EndGame();
    const Vec3 atEnd = agent.GetTransform().Position();
    Ticks(10);
    EXPECT_EQ(agent.GetTransform().Position(), atEnd);
    EXPECT_EQ(idles, 10);
}

TEST_F(AiControllerTest, TurnsTowardItsFlightByTheRotateFactor) {
    SceneObject& threat = engine->CreateObject("Threat");
    threat.GetTransform().SetPosition({-5, 0, 0});
    // rotateSpeed is the share of the remaining turn made on each tick. Of the 90 degrees to +x,
    // the first tick makes 45 and leaves 45; the second makes half of that, 22.5, which gives
    // 67.5.
    stats->rotateSpeed = 0.5f;
    AiController& agent = AddAgent([&](AiController& a) {
        a.currState = AiState::Flee;
        a.target = threat.GetTransform();
    });
    StartGame();
    Ticks(1);
    EXPECT_NEAR(agent.GetTransform().EulerAngles().y, 45, 0.1f);  // half of the turn to +x
    Ticks(1);
    EXPECT_NEAR(agent.GetTransform().EulerAngles().y, 67.5f, 0.1f);
}

TEST_F(AiControllerTest, FleeingWithoutATargetHoldsStillWithOneError) {
    LogCapture log;
    SceneObject& threat = engine->CreateObject("Threat");
    threat.GetTransform().SetPosition({0, 0, -5});
    AiController& agent = AddAgent([&](AiController& a) {
        a.currState = AiState::Flee;
        a.target = threat.GetTransform();
    });
    StartGame();
    Ticks(2);
    // The threat disappears in the middle of the flight. The single tick after it lets the
    // destruction take effect, and only then is the resting position recorded.
    engine->Destroy(threat);
    Ticks(1);
    const Vec3 before = agent.GetTransform().Position();
    Ticks(20);
    EXPECT_EQ(agent.GetTransform().Position(), before);
    EXPECT_TRUE(log.Has(LogLevel::Error, "AiController: Agent flees without a target"));
    // The missing target persists over all the ticks above, yet it is reported once: an error
    // repeated on each tick would flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(AiControllerTest, WithoutStatsTheAgentStandsAndSpeedCallsAreRefused) {
    LogCapture log;
    SceneObject& threat = engine->CreateObject("Threat");
    AiController& agent = AddAgent([&](AiController& a) {
        a.aiStats = nullptr;
        a.currState = AiState::Flee;
        a.target = threat.GetTransform();
    });
    // Standing apart from the threat gives the flight a direction, so an agent that does not move
    // is held back by its missing stats and not by a zero distance.
    agent.GetTransform().SetPosition({0, 0, 1});
    StartGame();
    Ticks(10);
    EXPECT_EQ(agent.GetTransform().Position(), Vec3(0, 0, 1));
    agent.ChangeSpeed(std::string("Chase"));
    agent.ResetSpeed();
    EXPECT_EQ(agent.currSpeed, 0);
    // Three separate messages are expected: one for taking the agent's speeds from aiStats, one
    // for the refused ChangeSpeed and one for the refused ResetSpeed. currSpeed stays 0 through
    // all of them.
    EXPECT_TRUE(log.Has(LogLevel::Error, "AiController: Agent has no aiStats for its speeds"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "AiController: Agent has no aiStats for ChangeSpeed"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "AiController: Agent has no aiStats for ResetSpeed"));
}

struct SpeedCase {
    const char* name;
    const char* type;
    float expected;
};

class AiSpeedType : public test::AiTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AiSpeedType, NamesTheStatsSpeed) {
    stats->moveSpeed = 3;
    stats->chaseSpeed = 8;
    AiController& agent = AddAgent();
    // 1.5 matches neither stats speed, so a name that is not recognised shows as 1.5 left in
    // place. Names are case-sensitive: "Chase" gives 8, while "chase" leaves 1.5.
    agent.ChangeSpeed(1.5f);
    agent.ChangeSpeed(std::string(GetParam().type));
    EXPECT_FLOAT_EQ(agent.currSpeed, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, AiSpeedType,
                         ::testing::Values(SpeedCase{"Follow", "Follow", 3}, SpeedCase{"Chase", "Chase", 8},
                                           SpeedCase{"LowerCaseChangesNothing", "chase", 1.5f},
                                           SpeedCase{"OtherTextChangesNothing", "Run", 1.5f}),
                         CaseName());

// Which transform a stimulus's reaction makes the agent react to.
struct StimulusTargetCase {
    const char* name;
    AiState reaction;
    bool hasChaseTarget;
    const char* expectedTarget;
};

class AiStimulusTarget : public test::AiTest, public ::testing::WithParamInterface<StimulusTargetCase> {};

TEST_P(AiStimulusTarget, FollowTakesTheChaseTargetOthersTheStimulus) {
    const StimulusTargetCase& c = GetParam();
    // AddStimulus names its object "Player" when no name is passed, which is what the expected
    // names in the table rely on.
    AiStimulus& stimulus = AddStimulus(c.reaction);
    if (c.hasChaseTarget) {
        stimulus.chaseTarget = engine->CreateObject("Bait");
    }
    // The follow behaviour is present in every case, because without it a Follow reaction would
    // end in Idle and the state check below would fail.
    AiController& agent =
        AddAgent([](AiController& a) { a.followState = &a.GetObject().AddComponent<AiFollowState>(); });
    agent.FoundTarget(&stimulus.GetObject());
    EXPECT_EQ(agent.currState, c.reaction);
    ASSERT_TRUE(agent.target);
    EXPECT_EQ(agent.target->GetObject().Name(), c.expectedTarget);
    // A target found by sensing must not be marked as a waypoint, whichever transform was chosen.
    EXPECT_FALSE(agent.isWaypoint);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AiStimulusTarget,
    ::testing::Values(StimulusTargetCase{"FollowWithAChaseTarget", AiState::Follow, true, "Bait"},
                      StimulusTargetCase{"FollowWithout", AiState::Follow, false, "Player"},
                      StimulusTargetCase{"FleeIgnoresTheChaseTarget", AiState::Flee, true, "Player"}),
    CaseName());

TEST_F(AiControllerTest, SensingSkipsOtherTagsAndTakesTheReturnStateWithoutAStimulus) {
    // Wander differs from the Idle the agent starts in, so the two outcomes can be told apart:
    // Idle means the object was ignored, Wander means it was accepted but had no stimulus to
    // offer.
    AiController& agent = AddAgent([](AiController& a) { a.returnStateOnLostContact = AiState::Wander; });
    SceneObject& rock = engine->CreateObject("Rock");
    rock.SetTag("Obstacle");
    agent.FoundTarget(&rock);
    EXPECT_EQ(agent.currState, AiState::Idle);
    SceneObject& bare = engine->CreateObject("Bare");
    // The Player tag gets this object past the tag check that stopped the rock; it carries no
    // AiStimulus, so the agent falls back to its return state.
    bare.SetTag("Player");
    agent.FoundTarget(&bare);
    EXPECT_EQ(agent.currState, AiState::Wander);
    agent.FoundTarget(nullptr);  // a wired call with no object
    EXPECT_EQ(agent.currState, AiState::Wander);
}

// Sensing through a real trigger volume: staying inside senses the stimulus on every physics tick,
// leaving loses it.
TEST_F(AiControllerTest, ATriggerVolumeSensesOnStaysAndLosesOnExit) {
    AiStimulus& stimulus = AddStimulus(AiState::Flee, {0, 0, 2});
    stimulus.GetObject().AddComponent<BoxCollider>();
    AiController& agent = AddAgent([](AiController& a) {
        a.returnStateOnLostContact = AiState::Wander;
        // A kinematic body is not moved by gravity or contacts, so the agent stays at the origin
        // while its trigger volume reports overlaps.
        a.GetObject().AddComponent<RigidBody>().isKinematic = true;
        auto& volume = a.GetObject().AddComponent<SphereCollider>();
        // A radius of 3 reaches the stimulus at z 2 and is far short of z 20, where it is moved
        // later.
        volume.radius = 3;
        volume.isTrigger = true;
    });
    Ticks(30);  // many stays, one subscription
    EXPECT_EQ(agent.currState, AiState::Flee);
    // Each stay senses the same stimulus again. A handler added on every one of them would make
    // the agent react many times to a single change.
    EXPECT_EQ(stimulus.OnReactionChanged.Count(), 1u);
    // The change reaches the agent through its subscription, which is why no tick is needed before
    // the check.
    stimulus.ChangeReactionState(AiState::Idle);
    EXPECT_EQ(agent.currState, AiState::Idle);

    stimulus.GetTransform().SetPosition({0, 0, 20});
    // The exit comes from the physics step, so the move needs ticks before the agent can notice
    // the loss.
    Ticks(2);
    EXPECT_EQ(agent.currState, AiState::Wander);
    EXPECT_FALSE(agent.targetStimulus);
    // Losing contact has to drop the subscription too; otherwise the distant stimulus could still
    // steer the agent, as the next change would show.
    EXPECT_EQ(stimulus.OnReactionChanged.Count(), 0u);
    stimulus.ChangeReactionState(AiState::Flee);  // no longer reaches the agent
    EXPECT_EQ(agent.currState, AiState::Wander);
}

TEST_F(AiControllerTest, ADestroyedStimulusLeavesTheAgentFreeToSenseAnother) {
    AiStimulus& first = AddStimulus(AiState::Flee, {0, 0, 2}, "First");
    AiController& agent = AddAgent();
    agent.FoundTarget(&first.GetObject());
    engine->Destroy(first.GetObject());
    Ticks(1);
    // The reference to the destroyed stimulus must read as empty, so that the agent does not go on
    // treating it as its current contact.
    EXPECT_FALSE(agent.targetStimulus);
    AiStimulus& second = AddStimulus(AiState::Idle, {0, 0, 3}, "Second");
    agent.FoundTarget(&second.GetObject());
    EXPECT_EQ(agent.currState, AiState::Idle);
    // Sensing the second stimulus already took over its Idle reaction. This later change proves
    // that the subscription moved to it as well.
    second.ChangeReactionState(AiState::Flee);
    EXPECT_EQ(agent.currState, AiState::Flee);
    EXPECT_EQ(agent.target->GetObject().Name(), "Second");
}

TEST_F(AiControllerTest, ARigidBodyAgentLosesItsClimbButKeepsItsFall) {
    AiController& agent = AddAgent([](AiController& a) {
        auto& body = a.GetObject().AddComponent<RigidBody>();
        // Without gravity, the body's vertical speed changes only if the agent corrects it, so
        // exact values can be compared after a tick.
        body.useGravity = false;
        a.GetObject().AddComponent<BoxCollider>();
        a.rigidBody = &body;
    });
    StartGame();
    Ticks(1);
    RigidBody& body = *agent.rigidBody;
    // The correction limits y from above only: a climb of 4 is cut to 0 while the sideways 1
    // survives, and the fall of -4 set further down passes unchanged.
    body.SetVelocity({1, 4, 0});
    Ticks(1);
    EXPECT_FLOAT_EQ(body.Velocity().y, 0);
    EXPECT_FLOAT_EQ(body.Velocity().x, 1);
    body.SetVelocity({0, -4, 0});
    Ticks(1);
    EXPECT_FLOAT_EQ(body.Velocity().y, -4);
}

TEST_F(AiControllerTest, DisablingDetectionFreezesABodyAndLocksTheAgent) {
    AiController& withBody = AddAgent([](AiController& a) {
        a.currState = AiState::Flee;
        a.rigidBody = &a.GetObject().AddComponent<RigidBody>();
    });
    AiController& without =
        AddAgent([](AiController& a) { a.currState = AiState::Flee; }, Vec3(5, 0, 0), "Other");
    AiUtility& utility = engine->CreateObject("Utility").AddComponent<AiUtility>();
    utility.DisableDetection(&withBody);
    utility.DisableDetection(&without);
    // Both agents end in Idle, but the rest depends on the body: the one that has a rigid body is
    // frozen and locked, while the one without stays unlocked and can still change state.
    EXPECT_EQ(withBody.currState, AiState::Idle);
    EXPECT_EQ(withBody.rigidBody->constraints, RigidBodyConstraints::FreezeAll);
    EXPECT_TRUE(withBody.isLocked);
    EXPECT_EQ(without.currState, AiState::Idle);
    EXPECT_FALSE(without.isLocked);
    // Flee needs no behaviour component and is otherwise entered as requested, so staying in Idle
    // shows that the lock refused it.
    withBody.ChangeAiState(AiState::Flee);
    EXPECT_EQ(withBody.currState, AiState::Idle);

    LogCapture log;
    // A wired call may arrive with no object assigned. Both methods answer null with an error that
    // names the utility's object.
    utility.DisableDetection(nullptr);
    utility.ChangeStimulus(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "AiUtility: Utility was given no agent to disable"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "AiUtility: Utility was given no stimulus to change"));
}

TEST_F(AiControllerTest, AnOverlappingStimulusLocksEnemiesAndNamesThem) {
    AiStimulus& stimulus = AddStimulus(AiState::Flee, {0, 0, 0});
    stimulus.checkOverlap = true;
    stimulus.lockAi = true;
    auto& volume = stimulus.GetObject().AddComponent<BoxCollider>();
    // The volume is centred on the origin: an enemy at z 10 is clear of it, and one at z 1
    // overlaps it.
    volume.size = Vec3(4);
    volume.isTrigger = true;
    AiController* named = nullptr;
    stimulus.onTrigger.AddListener([&named](AiController* agent) { named = agent; });
    AiController& enemy = AddAgent(
        [](AiController& a) {
            a.GetObject().SetTag("Enemy");
            a.GetObject().AddComponent<RigidBody>().isKinematic = true;
            a.GetObject().AddComponent<BoxCollider>();
        },
        Vec3(0, 0, 10), "Enemy");
    // This tick shows that the distant enemy is left alone, so the lock seen later must come from
    // the move into the volume.
    Ticks(1);
    EXPECT_FALSE(enemy.isLocked);
    enemy.GetTransform().SetPosition({0, 0, 1});
    Ticks(2);
    EXPECT_TRUE(enemy.isLocked);
    EXPECT_EQ(named, &enemy);
    EXPECT_EQ(stimulus.overlappedController.Get(), &enemy);
}

TEST_F(AiControllerTest, AnAttackFiresOnceThenTheAgentFollowsAndWaitsOutTheCooldown) {
    int attacks = 0;
    AiController& agent = AddAgent([&](AiController& a) {
        // Wander as the return state separates a refused attack from the normal change to Follow
        // after an attack has fired.
        a.returnStateOnLostContact = AiState::Wander;
        a.followState = &a.GetObject().AddComponent<AiFollowState>();
        AiAttackState& attack = a.GetObject().AddComponent<AiAttackState>();
        attack.attackCooldown = 1;
        attack.onAttack.AddListener([&attacks] { ++attacks; });
        a.attackState = &attack;
    });
    StartGame();
    // The attack fires on the first tick, and the state stays Attack until the second tick moves
    // it to Follow. The 1 s cooldown runs on meanwhile, so an early request ends in Wander; the
    // sixty ticks further down outlast it and the next request is accepted.
    agent.ChangeAiState(AiState::Attack);
    Ticks(1);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(agent.currState, AiState::Attack);
    Ticks(1);
    EXPECT_EQ(agent.currState, AiState::Follow);
    agent.ChangeAiState(AiState::Attack);  // still cooling down
    EXPECT_EQ(agent.currState, AiState::Wander);
    Ticks(60);
    agent.ChangeAiState(AiState::Attack);
    EXPECT_EQ(agent.currState, AiState::Attack);
    Ticks(1);
    EXPECT_EQ(attacks, 2);
}

TEST_F(AiControllerTest, ACooldownCutShortByDeactivationReopensTheAttack) {
    AiController& agent = AddAgent([](AiController& a) {
        a.followState = &a.GetObject().AddComponent<AiFollowState>();
        AiAttackState& attack = a.GetObject().AddComponent<AiAttackState>();
        // A cooldown of 100 s cannot run out during this test, so the attack can only become
        // available again through the deactivation.
        attack.attackCooldown = 100;
        a.attackState = &attack;
    });
    StartGame();
    agent.ChangeAiState(AiState::Attack);
    Ticks(1);
    EXPECT_FALSE(agent.attackState->CanAttack());
    // The routine that would have ended the cooldown is stopped here. Unless the attack state
    // reopens itself, it would refuse attacks for as long as it lives.
    agent.GetObject().SetActive(false);  // stops its timed routines for good
    agent.GetObject().SetActive(true);
    EXPECT_TRUE(agent.attackState->CanAttack());
}

TEST_F(AiControllerTest, CountingItselfWithoutACoordinatorIsAnError) {
    // The agent tries to count itself while AddAgent is bringing it to life, so the capture has to
    // exist before that call.
    LogCapture log;
    AddAgent([](AiController& a) { a.countSpawnOnStart = true; });
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "AiController: Agent counts itself but the scene has no AiGlobalController"));
}

}  // namespace
}  // namespace ck
