#include "casualkit/engine/app/MakeEngine.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/scene/Engine.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

using test::PhysicsTest;

class PhysicsBody : public PhysicsTest {};

TEST_F(PhysicsBody, FallsUnderGravityComesToRestOnABoxAndSleeps) {
    MakeBox("Table", Vec3(0, 0.5f, 0), Vec3(2, 1, 2));  // top at y = 1
    SceneObject& crate = MakeBox("Crate", Vec3(0, 4, 0), Vec3(1), true);
    auto& body = *crate.GetComponent<RigidBody>();

    Step(25);  // 0.5 s of free fall: y = 4 - g t^2 / 2
    EXPECT_NEAR(crate.GetTransform().Position().y, 4 - 0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_LT(body.Velocity().y, -4.5f);
    EXPECT_FALSE(body.IsSleeping());

    Step(75);  // landed by now
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.5f, 0.02f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0, 0.05f);

    Step(150);  // and a few seconds later it has gone to sleep, where it lay
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.5f, 0.02f);
    EXPECT_EQ(World().AwakeBodyCount(), 0u);
}

struct ForceCase {
    ForceMode mode;
    float mass;
    float expected;  // velocity change along x after one step, for a push of 10 along x
    bool atOnce;     // the velocity changes inside the call, before the step
};

std::string ForceCaseName(const ::testing::TestParamInfo<ForceCase>& param) {
    static const char* const kModes[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
    return std::string(kModes[static_cast<int>(param.param.mode)]) +
           (param.param.mass < 1 ? "_Light" : "_Heavy");
}

class PhysicsForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceModes, ChangeTheVelocityAsTheModeSays) {
    const ForceCase c = GetParam();
    SceneObject& ball = MakeBall("Ball", Vec3(0));
    auto& body = *ball.GetComponent<RigidBody>();
    body.mass = c.mass;
    body.useGravity = false;
    body.angularDrag = 0;

    body.AddForce(Vec3(10, 0, 0), c.mode);
    EXPECT_NEAR(body.Velocity().x, c.atOnce ? c.expected : 0, 1e-4f);
    Step();
    EXPECT_NEAR(body.Velocity().x, c.expected, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, 0, 1e-6f);
    EXPECT_NEAR(ball.GetTransform().Position().x, c.expected * kStep, 1e-5f);
    Step();  // a force lasts one step; impulses are not repeated
    EXPECT_NEAR(body.Velocity().x, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 2, 10.f / 2 * 0.02f, false},
                                           ForceCase{ForceMode::Force, 0.5f, 10.f / 0.5f * 0.02f, false},
                                           ForceCase{ForceMode::Acceleration, 2, 10.f * 0.02f, false},
                                           ForceCase{ForceMode::Acceleration, 0.5f, 10.f * 0.02f, false},
                                           ForceCase{ForceMode::Impulse, 2, 10.f / 2, true},
                                           ForceCase{ForceMode::Impulse, 0.5f, 10.f / 0.5f, true},
                                           ForceCase{ForceMode::VelocityChange, 2, 10, true},
                                           ForceCase{ForceMode::VelocityChange, 0.5f, 10, true}),
                         ForceCaseName);

TEST_F(PhysicsBody, DragSlowsAndFrozenAxesHold) {
    SceneObject& ball = MakeBall("Ball", Vec3(0, 5, 0));
    auto& body = *ball.GetComponent<RigidBody>();
    body.drag = 1;
    body.constraints = RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotation;
    body.SetVelocity(Vec3(2, 3, 0));  // the frozen axis takes no velocity
    EXPECT_EQ(body.Velocity(), Vec3(2, 0, 0));
    Step(10);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 5);  // gravity does not move it down either
    EXPECT_NEAR(body.Velocity().x, 2 * std::pow(1 / (1 + kStep), 10.f), 1e-4f);
    body.AddTorque(Vec3(0, 0, 100), ForceMode::Impulse);
    EXPECT_EQ(body.AngularVelocity(), Vec3(0));
}

// Moves its kinematic body along +x at a fixed speed with physics moves.
class Pusher : public Component {
public:
    float speed = 2;

protected:
    void OnPhysicsTick() override {
        auto* body = GetComponent<RigidBody>();
        body->MovePosition(GetTransform().Position() + Vec3(speed * Time::FixedDelta(), 0, 0));
    }
};

TEST_F(PhysicsBody, KinematicMovePositionReachesItsTargetAndPushesDynamicBodies) {
    MakeFloor();
    SceneObject& pusher = MakeBox("Pusher", Vec3(-2, 0.5f, 0), Vec3(1), true);
    pusher.GetComponent<RigidBody>()->isKinematic = true;
    pusher.AddComponent<Pusher>();
    SceneObject& crate = MakeBox("Crate", Vec3(0, 0.5f, 0), Vec3(1), true);

    Step(10);  // each step ends exactly where the move asked for
    EXPECT_NEAR(pusher.GetTransform().Position().x, -2 + 10 * 2 * kStep, 1e-4f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 0, 1e-3f);

    Step(90);  // the pusher has travelled 4 m and shoved the crate ahead of it
    const float pusherX = pusher.GetTransform().Position().x;
    EXPECT_NEAR(pusherX, 2, 1e-3f);
    EXPECT_GT(crate.GetTransform().Position().x, pusherX + 0.9f);
    EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-5f);  // kinematic: nothing pushes back
}

TEST_F(PhysicsBody, ExplosionPushesAwayFromTheCentreAndFadesToNothingAtTheRadius) {
    struct Probe {
        Vec3 position;
        float expectedSpeed;  // explosion of 10 (impulse), radius 4, on a 1 kg body
    };
    const std::vector<Probe> probes = {
        {Vec3(1, 0, 0), 10 * (1 - 1 / 4.f)},
        {Vec3(0, 0, -2), 10 * (1 - 2 / 4.f)},
        {Vec3(0, 3, 0), 10 * (1 - 3 / 4.f)},
        {Vec3(-4, 0, 0), 0},  // on the radius
        {Vec3(3, 4, 0), 0},   // beyond it
    };
    std::vector<RigidBody*> bodies;
    for (const Probe& probe : probes) {
        auto& body = *MakeBall("Probe", probe.position, 0.1f).GetComponent<RigidBody>();
        body.useGravity = false;
        bodies.push_back(&body);
    }
    for (RigidBody* body : bodies) {
        body->AddExplosionForce(10, Vec3(0), 4, 0, ForceMode::Impulse);
    }
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const Vec3 velocity = bodies[i]->Velocity();
        EXPECT_NEAR(glm::length(velocity), probes[i].expectedSpeed, 1e-4f) << i;
        if (probes[i].expectedSpeed > 0) {
            EXPECT_NEAR(glm::dot(glm::normalize(velocity), glm::normalize(probes[i].position)), 1, 1e-5f)
                << i;
        }
    }

    // The upward modifier takes the direction from a point below the centre: a level body rises.
    auto& level = *MakeBall("Level", Vec3(2, 0, 0), 0.1f).GetComponent<RigidBody>();
    level.useGravity = false;
    level.AddExplosionForce(10, Vec3(0), 4, 2, ForceMode::Impulse);
    EXPECT_NEAR(level.Velocity().x, level.Velocity().y, 1e-4f);
    EXPECT_GT(level.Velocity().y, 0);
}

TEST_F(PhysicsBody, SleepHoldsABodyInTheAirUntilWokenAndTransformsTeleport) {
    SceneObject& crate = MakeBox("Crate", Vec3(0, 3, 0), Vec3(1), true);
    auto& body = *crate.GetComponent<RigidBody>();
    Step(5);
    crate.GetTransform().SetPosition(Vec3(5, 10, 0));  // placed by code, then put to sleep
    body.Sleep();
    Step(20);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(crate.GetTransform().Position(), Vec3(5, 10, 0));
    body.WakeUp();
    Step(10);
    EXPECT_LT(crate.GetTransform().Position().y, 10);
    EXPECT_NEAR(crate.GetTransform().Position().x, 5, 1e-5f);
}

TEST_F(PhysicsBody, ChildCollidersMakeOneCompoundBodyCentredOnTheirVolume) {
    SceneObject& root = engine->CreateObject("Dumbbell");
    root.GetTransform().SetPosition(Vec3(0, 5, 0));
    auto& body = root.AddComponent<RigidBody>();
    for (float x : {-1.f, 1.f}) {
        SceneObject& end = engine->CreateObject("End");
        end.GetTransform().SetParent(&root.GetTransform(), false);
        end.GetTransform().SetLocalPosition(Vec3(x, 0, 0));
        end.AddComponent<SphereCollider>().radius = x < 0 ? 0.5f : 1.f;
    }
    // The bigger ball has 8 times the volume, so the centre of mass sits near it.
    const float expectedX = (-1 * 1 + 1 * 8) / 9.f;
    EXPECT_NEAR(body.CenterOfMass().x, expectedX, 1e-5f);
    EXPECT_NEAR(body.WorldCenterOfMass().x, expectedX, 1e-5f);
    for (Transform* end : root.GetTransform().Children()) {
        EXPECT_EQ(end->GetObject().GetComponent<Collider>()->AttachedRigidBody(), &body);
    }
    Step(10);  // it falls as one piece, without turning
    EXPECT_LT(root.GetTransform().Position().y, 5);
    EXPECT_NEAR(root.GetTransform().Position().x, 0, 1e-5f);
    EXPECT_NEAR(math::Angle(root.GetTransform().Rotation(), math::kIdentity), 0, 1e-3f);
}

// Drops a loose pile of boxes and balls and returns where everything ends up.
std::vector<Vec3> DropPile(int steps) {
    test::TempFolder folder;
    const auto engine = MakeEngine(EngineConfig{folder.Path(), "casualkit-test", 1});
    SceneObject& floor = engine->CreateObject("Floor");
    floor.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vec3(20, 1, 20);
    std::vector<Transform*> pieces;
    for (int i = 0; i < 24; ++i) {
        SceneObject& piece = engine->CreateObject("Piece");
        piece.GetTransform().SetPosition(Vec3((i % 4) * 0.7f - 1, 1 + i * 0.6f, (i % 3) * 0.5f - 0.5f));
        piece.GetTransform().SetEulerAngles(Vec3(i * 17.f, i * 29.f, 0));
        piece.AddComponent<RigidBody>();
        if (i % 2 == 0) {
            piece.AddComponent<BoxCollider>();
        } else {
            piece.AddComponent<SphereCollider>().radius = 0.4f;
        }
        pieces.push_back(&piece.GetTransform());
    }
    for (int i = 0; i < steps; ++i) {
        engine->Frame(0.02f);
    }
    std::vector<Vec3> out;
    for (Transform* t : pieces) {
        out.push_back(t->Position());
    }
    return out;
}

TEST(PhysicsDeterminism, TheSameSceneSteppedTwiceEndsInTheSamePlaces) {
    const std::vector<Vec3> first = DropPile(150);
    const std::vector<Vec3> second = DropPile(150);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << "piece " << i;
    }
    EXPECT_LT(first.back().y, 5);  // it did fall
}

}  // namespace
}  // namespace ck
