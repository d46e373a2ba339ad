/*
 * Tests the velocity a blast gives to the bodies in its list, in two modes: a directed push with
 * separate sideways and upward strengths, and a push that weakens with distance. The fixture
 * places the blast and registers balls around it; a test sets the strengths, calls Explode and
 * reads the velocity straight away. The tests also pin how often the event is raised, how a body's
 * own multiplier applies and what happens to list entries that cannot be pushed.
 */
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/mechanics/Explosion.h"
#include "casualkit/mechanics/RigidBodyUtility.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ck {
namespace {

// An explosion under a moved parent, so that its local position differs from its world position,
// pushing balls of mass 1 with impulses (the velocity change shows at once).
class ExplosionTest : public test::PhysicsTest {
protected:
    ExplosionTest() {
        SceneObject& parent = engine->CreateObject("Rig");
        parent.GetTransform().SetPosition({100, 0, 0});
        SceneObject& object = engine->CreateObject("Blast");
        object.GetTransform().SetParent(&parent.GetTransform());
        // Must follow SetParent to give this local position. A push worked out from the local
        // position would see a ball above the blast as lying about 100 to the side, and would
        // throw it along x instead of up.
        object.GetTransform().SetPosition({0, 10, 0});  // world position; local (-100, 10, 0)
        explosion = &object.AddComponent<Explosion>();
        explosion->onExplode.AddListener([this] { ++exploded; });
    }
    // Adds a ball at offset from the blast to the list of affected colliders. Gravity starts off,
    // so a later check can see that Explode turned it on.
    RigidBody& Target(const Vec3& offset) {
        SceneObject& ball = MakeBall("Ball", Vec3(0, 10, 0) + offset);
        auto* body = ball.GetComponent<RigidBody>();
        body->useGravity = false;
        explosion->affectedColliders.emplace_back(ball.GetComponent<Collider>());
        return *body;
    }

    Explosion* explosion = nullptr;
    int exploded = 0;
};

// Directed push: force (x × n.x, y × n.y, 0) with n the unit vector from the blast to the body.
struct DirectedCase {
    const char* name;
    Vec3 offset;
    Vec3 velocity;
};

class DirectedPush : public ExplosionTest, public ::testing::WithParamInterface<DirectedCase> {};

TEST_P(DirectedPush, FollowsTheWorldDirectionToTheBody) {
    const DirectedCase& c = GetParam();
    explosion->explosiveForce = {6, 4};
    RigidBody& body = Target(c.offset);
    explosion->Explode();
    // Read before the next step, because the gravity just switched on would then add to the push.
    const Vec3 v = body.Velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4);
    EXPECT_TRUE(body.useGravity);
    EXPECT_EQ(exploded, 2);  // the body, then the explosion
}

// Either component of the unit vector at 45 degrees, about 0.707. A force of (6, 4) thus gives
// about (4.24, 2.83).
const float kDiagonal = 1 / std::sqrt(2.f);

// The sign comes from the direction: to the left n.x is -1, so 6 becomes -6. Behind the blast n is
// (0, 0, 1), and both products are 0. At the centre there is no direction; the body gets no push
// but still gains gravity and counts in the event.
INSTANTIATE_TEST_SUITE_P(Table, DirectedPush,
                         ::testing::Values(DirectedCase{"StraightAboveOnlyUp", {0, 3, 0}, {0, 4, 0}},
                                           DirectedCase{"LevelOnlySideways", {-2, 0, 0}, {-6, 0, 0}},
                                           DirectedCase{
                                               "DiagonalBoth", {2, 2, 0}, {6 * kDiagonal, 4 * kDiagonal, 0}},
                                           DirectedCase{"BehindNeverAlongZ", {0, 0, 5}, {0, 0, 0}},
                                           DirectedCase{"AtTheCentreNotPushed", {0, 0, 0}, {0, 0, 0}}),
                         test::CaseName());

// The body's own multiplier scales the push unless the explosion ignores it.
struct MultiplierCase {
    const char* name;
    bool ignore;
    // The expected velocity before the factor kDiagonal: (6 × 2, 4 × 0.5) = (12, 2) when applied,
    // plain (6, 4) when ignored.
    Vec2 velocityXY;
};

class ExplosionMultiplier : public ExplosionTest, public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(ExplosionMultiplier, ScalesTheBodysPush) {
    const MultiplierCase& c = GetParam();
    explosion->explosiveForce = {6, 4};
    explosion->ignoreExplodeMultiplier = c.ignore;
    // Farther out than the diagonal row above yet expected to get the same base push, since the
    // directed mode does not weaken with distance.
    RigidBody& body = Target({3, 3, 0});
    auto& utility = body.GetObject().AddComponent<RigidBodyUtility>();
    utility.incomingExplodeMultiplier = {2, 0.5f};
    int applied = 0;
    utility.onAppliedForce.AddListener([&] { ++applied; });
    explosion->Explode();
    EXPECT_NEAR(body.Velocity().x, c.velocityXY.x * kDiagonal, 1e-4);
    EXPECT_NEAR(body.Velocity().y, c.velocityXY.y * kDiagonal, 1e-4);
    // The utility hears about the push even when its multiplier is ignored.
    EXPECT_EQ(applied, 1);
    // A value left over from this body would scale the push on the next one.
    EXPECT_EQ(explosion->explosiveMultiplier, Vec2(1, 1));  // only while pushing
}

INSTANTIATE_TEST_SUITE_P(Table, ExplosionMultiplier,
                         ::testing::Values(MultiplierCase{"Applied", false, {12, 2}},
                                           MultiplierCase{"Ignored", true, {6, 4}}),
                         test::CaseName());

// Falloff: strength x at the centre, falling linearly to 0 at the radius.
struct FalloffCase {
    const char* name;
    float distance;
    float speed;
};

class ExplosionFalloff : public ExplosionTest, public ::testing::WithParamInterface<FalloffCase> {};

TEST_P(ExplosionFalloff, WeakensWithDistance) {
    const FalloffCase& c = GetParam();
    explosion->useFalloff = true;
    // In this mode x is the strength and y the upward modifier, here switched off.
    explosion->explosiveForce = {10, 0};
    explosion->explosiveRadius = 5;
    RigidBody& body = Target({c.distance, 0, 0});
    explosion->Explode();
    EXPECT_NEAR(glm::length(body.Velocity()), c.speed, 1e-4);
    EXPECT_NEAR(body.Velocity().y, 0, 1e-4);  // no upward modifier
}

// Speed is 10 × (1 - distance / 5): 8 at 1, 5 at 2.5, 2 at 4. At 6 the formula would give -2, a
// pull, so it must stop at 0.
INSTANTIATE_TEST_SUITE_P(Table, ExplosionFalloff,
                         ::testing::Values(FalloffCase{"Near", 1, 8}, FalloffCase{"Halfway", 2.5f, 5},
                                           FalloffCase{"Far", 4, 2}, FalloffCase{"Beyond", 6, 0}),
                         test::CaseName());

TEST_F(ExplosionTest, UpwardModifierLiftsTheFalloffPush) {
    explosion->useFalloff = true;
    explosion->explosiveForce = {10, 2};
    explosion->explosiveRadius = 10;
    // Level with the blast, so upward speed can come from the modifier alone. The signs are
    // checked, not exact values.
    RigidBody& body = Target({2, 0, 0});
    explosion->Explode();
    EXPECT_GT(body.Velocity().y, 0);
    EXPECT_GT(body.Velocity().x, 0);
}

TEST_F(ExplosionTest, MissingAndBodilessCollidersAreSkippedAndCanBeDropped) {
    RigidBody& pushed = Target({0, 2, 0});
    SceneObject& wall = MakeBox("Wall", {0, 0, 5});  // no body
    explosion->affectedColliders.emplace_back(wall.GetComponent<Collider>());
    SceneObject& gone = MakeBall("Gone", {0, 12, 0});
    explosion->affectedColliders.emplace_back(gone.GetComponent<Collider>());
    engine->Destroy(gone);
    // After this step the list still has an entry for the destroyed ball, which Explode must pass
    // over.
    Step();
    explosion->explosiveForce = {0, 4};
    explosion->Explode();
    EXPECT_GT(pushed.Velocity().y, 0);
    EXPECT_EQ(exploded, 2);  // one body, then the explosion
    explosion->RemoveNullFromList();
    // Of three entries the destroyed one goes; the wall stays, because its collider exists even
    // though it has no body.
    EXPECT_EQ(explosion->affectedColliders.size(), 2u);
}

}  // namespace
}  // namespace ck
