/*
 * Tests how a breakable object comes apart, how a stack of such objects is brought down one after
 * another, and how bombs, bursts and blast damage behave. One fixture builds a breakable object
 * and counts its blasts; a second hangs several of them under a common root and wakes that root
 * once it is fully wired. Timed behaviour is checked around the moment it is due, so the waits
 * depend on the delays set in the fixtures. The chain also changes the global fixed time step, and
 * several tests check that the former value returns.
 */
#include "casualkit/combat/HealthController.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/level/ScoreManager.h"
#include "casualkit/mechanics/BurstObject.h"
#include "casualkit/mechanics/Destructor.h"
#include "casualkit/mechanics/Explosion.h"
#include "casualkit/mechanics/FusedBomb.h"
#include "casualkit/mechanics/MainDestructorBody.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

// The layer freed pieces must end up on. MakeDestructor sets no layer itself, so finding the
// pieces here shows that the destruction moved them.
constexpr int kPiecesLayer = 8;

// GoogleTest builds a new fixture object for every test and table row, so blasts starts at 0
// without a reset.
class DestructionTest : public test::PhysicsTest {
protected:
    // A destructor with an intact model, `pieces` hidden kinematic pieces with frozen axes and an
    // exploder counting its blasts, under `parent` when given.
    Destructor& MakeDestructor(const std::string& name, int pieces, Transform* parent = nullptr) {
        SceneObject& object = engine->CreateObject(name);
        object.GetTransform().SetParent(parent);
        auto& destructor = object.AddComponent<Destructor>();
        SceneObject& model = engine->CreateObject(name + "Model");
        model.GetTransform().SetParent(&object.GetTransform());
        destructor.mainObj = model;
        auto& explosion = object.AddComponent<Explosion>();
        // onExplode is raised for every pushed body and once more for the explosion itself. The
        // explosion's list of colliders is left empty here, so one destruction counts as one
        // blast.
        explosion.onExplode.AddListener([this] { ++blasts; });
        destructor.exploder = explosion;
        for (int i = 0; i < pieces; ++i) {
            // Unit boxes spaced 2 apart leave gaps of 1, so the pieces do not push each other when
            // they become dynamic.
            SceneObject& piece = MakeBox(name + "Piece" + std::to_string(i),
                                         {static_cast<float>(i) * 2, 5, 0}, Vec3(1), /*body=*/true);
            piece.GetTransform().SetParent(&object.GetTransform());
            auto* body = piece.GetComponent<RigidBody>();
            // Kinematic, frozen and inactive is the opposite of the state expected after
            // destruction, so a step the destructor leaves out shows up in the checks.
            body->isKinematic = true;
            body->constraints = RigidBodyConstraints::FreezePositionX;
            piece.SetActive(false);
            destructor.childObjs.emplace_back(piece.GetComponent<Collider>());
        }
        return destructor;
    }

    // Raised by the listeners of all destructors made in the test; a chain of five floors
    // therefore brings it to 5.
    int blasts = 0;
};

TEST_F(DestructionTest, FreesThePiecesHidesTheModelAndExplodes) {
    Destructor& destructor = MakeDestructor("Crate", 2);
    // Copied before the destruction, which empties childObjs; without the copy there would be
    // nothing left to inspect.
    const std::vector<Ref<Collider>> pieces = destructor.childObjs;
    SceneObject* model = destructor.mainObj.Get();
    destructor.PhysicsDestruct();
    EXPECT_FALSE(model->ActiveSelf());
    for (const Ref<Collider>& piece : pieces) {
        SceneObject& object = piece->GetObject();
        const auto* body = object.GetComponent<RigidBody>();
        EXPECT_TRUE(object.ActiveSelf());
        EXPECT_EQ(object.Layer(), kPiecesLayer);
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(body->constraints, RigidBodyConstraints::None);
    }
    EXPECT_TRUE(destructor.childObjs.empty());
    EXPECT_EQ(blasts, 1);
    const float height = pieces[0]->GetTransform().Position().y;
    Step(10);
    EXPECT_LT(pieces[0]->GetTransform().Position().y, height);  // falls in the world
}

TEST_F(DestructionTest, WithoutAnExploderThePiecesStillFallAndTheObjectIsNamed) {
    LogCapture log;
    Destructor& destructor = MakeDestructor("Crate", 1);
    // Taken out first for the same reason: the list may be empty once the pieces are freed.
    const Ref<Collider> piece = destructor.childObjs[0];
    destructor.exploder = nullptr;
    destructor.PhysicsDestruct();
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "Destructor on Crate: exploder is not set; the pieces fall without a push"));
    EXPECT_FALSE(piece->GetObject().GetComponent<RigidBody>()->isKinematic);
}

struct DelayCase {
    const char* name;
    float delay;
    double waited;
    bool destroyed;
};

// Reuses MakeDestructor and the blast counter, and adds a table row as the parameter.
class DelayedDestruct : public DestructionTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestruct, WaitsTheDelayUnlessNegative) {
    const DelayCase& c = GetParam();
    Destructor& destructor = MakeDestructor("Crate", 1);
    destructor.destructDelay = c.delay;
    destructor.StartDelayedDestruct();
    // With a delay of 2, waiting 1.9 must show no blast and 2.1 must show exactly one. The
    // negative row waits 5 to show that the delay is not treated as zero.
    engine->RunSeconds(c.waited);
    EXPECT_EQ(blasts == 1, c.destroyed);
}

INSTANTIATE_TEST_SUITE_P(Table, DelayedDestruct,
                         ::testing::Values(DelayCase{"BeforeTheDelay", 2, 1.9, false},
                                           DelayCase{"AfterTheDelay", 2, 2.1, true},
                                           DelayCase{"NegativeNever", -1, 5, false}),
                         test::CaseName());

TEST_F(DestructionTest, EnablePhysicsSwitchesThePiecesBetweenKinematicAndDynamic) {
    Destructor& destructor = MakeDestructor("Crate", 2);
    destructor.EnablePhysics(true);
    // Looks at the second piece, so a switch that stopped after the first would fail. The object
    // is not destroyed here, which is why childObjs can still be indexed.
    EXPECT_FALSE(destructor.childObjs[1]->GetObject().GetComponent<RigidBody>()->isKinematic);
    destructor.EnablePhysics(false);
    EXPECT_TRUE(destructor.childObjs[1]->GetObject().GetComponent<RigidBody>()->isKinematic);
}

// ---------------------------------------------------------------------------------------------------
// The destruction chain.

class DestructionChain : public DestructionTest {
protected:
    // Builds a root with count destructors below it and returns the awake but unstarted chain; the
    // test calls StartDestructSequence itself. The floors have no pieces, since these tests look
    // at timing and counts. When this returns, chain.destructors holds the floors.
    MainDestructorBody& MakeChain(int count, const std::function<void(MainDestructorBody&)>& configure = {}) {
        SceneObject& root = engine->CreateObject("Tower", nullptr, /*dormant=*/true);
        for (int i = 0; i < count; ++i) {
            MakeDestructor("Floor" + std::to_string(i), 0, &root.GetTransform());
        }
        auto& chain = root.AddComponent<MainDestructorBody>();
        // Set before configure runs, so a test can override it, as the negative delay test does.
        chain.startDelay = 1;
        chain.onEndOfMultiplier.AddListener([this] { ++jackpots; });
        // An empty std::function tests false, and calling it would throw std::bad_function_call.
        if (configure) {
            configure(chain);
        }
        // Waking comes last so that the chain starts its life with its floors and settings in
        // place.
        engine->Wake(root);
        return chain;
    }

    int jackpots = 0;
};

// The expected multiplier is 1 + destructors / levelToMultiplier in whole numbers: 20 / 2 gives
// 11, 7 / 2 gives 3 and so 4, 9 / 3 also gives 4. Of these rows, the one that reaches 11 raises
// onEndOfMultiplier.
struct ChainCase {
    const char* name;
    int destructors;
    int levelToMultiplier;
    int multiplier;
    int jackpots;
};

class ChainMultiplier : public DestructionChain, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainMultiplier, CountsUpAsPiecesFallAndSetsTheScoreMultiplier) {
    const ChainCase& c = GetParam();
    auto& score = engine->CreateObject("Score").AddComponent<ScoreManager>();
    MainDestructorBody& chain =
        MakeChain(c.destructors, [&](MainDestructorBody& m) { m.levelToMultiplier = c.levelToMultiplier; });
    ASSERT_EQ(chain.destructors.size(), static_cast<std::size_t>(c.destructors));
    chain.StartDestructSequence();
    // The start delay of 1, then 0.7 for every floor. Seven floors end at 5.9: at 5.8 six have
    // blown up, at 6.0 all seven.
    const double duration = 1 + c.destructors * 0.7;
    engine->RunSeconds(duration - 0.1);
    EXPECT_EQ(blasts, c.destructors - 1);
    // With 20 floors 19 are already gone here, yet the score multiplier is still 1: the chain
    // hands it over at its end, not step by step.
    EXPECT_FLOAT_EQ(score.ScoreMult(), 1);
    engine->RunSeconds(0.2);
    EXPECT_EQ(blasts, c.destructors);
    EXPECT_EQ(chain.currMultiplier, c.multiplier);
    EXPECT_FLOAT_EQ(score.ScoreMult(), static_cast<float>(c.multiplier));
    EXPECT_EQ(jackpots, c.jackpots);
}

INSTANTIATE_TEST_SUITE_P(Table, ChainMultiplier,
                         ::testing::Values(ChainCase{"TwentyReachTheJackpot", 20, 2, 11, 1},
                                           ChainCase{"SevenFallShort", 7, 2, 4, 0},
                                           ChainCase{"ThreePerStep", 9, 3, 4, 0}),
                         test::CaseName());

TEST_F(DestructionChain, RunsOnceAndGivesBackThePhysicsStepItFound) {
    // Differs from the 0.02 seen in the other tests, so restoring the value found can be told
    // apart from resetting to a fixed default.
    Time::SetFixedDelta(0.01f);
    MainDestructorBody& chain = MakeChain(3);
    chain.StartDestructSequence();
    chain.StartDestructSequence();  // already started
    // Past the start delay of 1 but before the first floor falls at 1.7, so the changed step is
    // seen while the chain runs.
    engine->RunSeconds(1.1);
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.04f);
    // Brings the total to 3.3, past the end of three floors at 1 + 3 × 0.7 = 3.1.
    engine->RunSeconds(2.2);
    EXPECT_EQ(blasts, 3);
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.01f);
}

TEST_F(DestructionChain, SwitchedOffMidChainItGivesTheStepBack) {
    MainDestructorBody& chain = MakeChain(5);
    chain.StartDestructSequence();
    // At 2 one floor is gone (1.7) and the next is due at 2.4, so the chain is cut off well before
    // its end at 4.5.
    engine->RunSeconds(2);
    chain.GetObject().SetActive(false);
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.02f);
}

TEST_F(DestructionChain, ANegativeStartDelayKeepsItIdle) {
    MainDestructorBody& chain = MakeChain(2, [](MainDestructorBody& m) { m.startDelay = -1; });
    chain.StartDestructSequence();
    engine->RunSeconds(5);
    EXPECT_FALSE(chain.hasStarted);
    EXPECT_EQ(blasts, 0);
}

TEST_F(DestructionChain, DestructCountLimitsTheChainUnlessTesting) {
    MainDestructorBody& chain = MakeChain(6, [](MainDestructorBody& m) {
        // With isTest off, destructCount decides how many of the six floors fall.
        m.isTest = false;
        m.destructCount = 2;
    });
    chain.StartDestructSequence();
    // Six floors would need 5.2, so 6 is long enough to catch a chain that ignores its limit.
    engine->RunSeconds(6);
    EXPECT_EQ(blasts, 2);
    EXPECT_EQ(chain.currMultiplier, 2);
}

struct CountCase {
    const char* name;
    int start;
    int delta;
    int expected;
};

class DestroyCount : public DestructionChain, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DestroyCount, StaysWithinTheDestructors) {
    const CountCase& c = GetParam();
    // The starting count is set before waking; the upper bound is the number of floors, here 4. So
    // 2 - 5 = -3 becomes 0, 2 + 100 becomes 4, and 2 + 1 stays 3.
    MainDestructorBody& chain = MakeChain(4, [&](MainDestructorBody& m) { m.destructCount = c.start; });
    chain.AddDestroyCount(c.delta);
    EXPECT_EQ(chain.destructCount, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DestroyCount,
                         ::testing::Values(CountCase{"DownToZero", 2, -5, 0}, CountCase{"UpToAll", 2, 100, 4},
                                           CountCase{"Between", 2, 1, 3}),
                         test::CaseName());

TEST_F(DestructionChain, ConfigurationErrorsNameTheObjectAndDoNotStopTheChain) {
    LogCapture log;
    MainDestructorBody& empty = MakeChain(0);
    empty.StartDestructSequence();
    // Both roots are named Tower, so the two messages are told apart by their text. A zero here
    // cannot serve as a divisor; the chain must log it and still bring down its two floors.
    MainDestructorBody& flat = MakeChain(2, [](MainDestructorBody& m) { m.levelToMultiplier = 0; });
    flat.StartDestructSequence();
    engine->RunSeconds(3);
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "MainDestructorBody on Tower: no Destructor in its hierarchy; the chain destroys nothing"));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "MainDestructorBody on Tower: levelToMultiplier is 0; the multiplier stays at 1"));
    EXPECT_EQ(blasts, 2);
    EXPECT_EQ(flat.currMultiplier, 1);
    // The fixed step is global and shared by both chains, so it must be back once the longer one
    // has ended at 2.4.
    EXPECT_FLOAT_EQ(Time::FixedDelta(), 0.02f);
}

// ---------------------------------------------------------------------------------------------------
// Bombs, bursts and damage.

TEST_F(DestructionTest, ABombExplodesAfterItsFuseAndIsGoneSoonAfter) {
    // Dormant while its references are set, so that the fuse starts with the blast and the effect
    // in place.
    SceneObject& object = engine->CreateObject("Bomb", nullptr, /*dormant=*/true);
    auto& bomb = object.AddComponent<FusedBomb>();
    auto& explosion = object.AddComponent<Explosion>();
    explosion.onExplode.AddListener([this] { ++blasts; });
    bomb.explode = explosion;
    SceneObject& flash = engine->CreateObject("Flash");
    flash.SetActive(false);
    bomb.explodeVfx = flash;
    engine->Wake(object);
    // The reference named object must not be used once the bomb is destroyed; the Ref can still be
    // asked and then gives null.
    const Ref<SceneObject> handle = object;
    engine->RunSeconds(2.9);
    EXPECT_EQ(blasts, 0);
    // Now at 3.1: the blast has happened and the flash is on, but the bomb still exists. By 3.45
    // it must be gone.
    engine->RunSeconds(0.2);
    EXPECT_EQ(blasts, 1);
    EXPECT_TRUE(flash.ActiveSelf());
    EXPECT_NE(handle.Get(), nullptr);
    engine->RunSeconds(0.35);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(DestructionTest, ABurstPutsItsParticlesBackAndHides) {
    auto& burst = engine->CreateObject("Burst").AddComponent<BurstObject>();
    SceneObject& spark = engine->CreateObject("Spark");
    spark.GetTransform().SetLocalPosition({3, 3, 3});
    burst.particleObjects.emplace_back(spark);
    // The burst hides its own object, so the particles must be put back as part of the same reset.
    burst.mainBurstObject = burst.GetObject();
    burst.resetPosition = {0, 1, 0};
    burst.ResetObjects(0.5f);
    // The reset is due at 0.5: nothing is hidden at 0.4, and both effects are in place at 0.6.
    engine->RunSeconds(0.4);
    EXPECT_TRUE(burst.GetObject().ActiveSelf());
    engine->RunSeconds(0.2);
    EXPECT_EQ(spark.GetTransform().LocalPosition(), Vec3(0, 1, 0));
    EXPECT_FALSE(burst.GetObject().ActiveSelf());
}

TEST_F(DestructionTest, AnExplosionDamagesWhatCanBeDamaged) {
    auto& explosion = engine->CreateObject("Blast").AddComponent<Explosion>();
    explosion.damageVal = 2;
    SceneObject& target = engine->CreateObject("Target");
    auto& health = target.AddComponent<HealthController>();
    health.maxVal = 5;
    health.SetCurrVal(5);
    explosion.DealDamage(&target);
    // An object without health and a null pointer are both accepted and change nothing, so the
    // target loses 2 once: 5 - 2 = 3.
    explosion.DealDamage(&engine->CreateObject("Rock"));
    explosion.DealDamage(nullptr);
    EXPECT_FLOAT_EQ(health.CurrVal(), 3);
}

}  // namespace
}  // namespace ck
