#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/RespawnSave.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

// A ball rolling along x at 5 m/s through a trigger box 2 m wide at x = 0 (its left face at x = -1).
class RespawnPoints : public test::PhysicsTest {
protected:
    RespawnSave& Roll(const char* tag) {
        SceneObject& zone = MakeBox("Checkpoint", Vec3(0), Vec3(2));
        zone.GetComponent<BoxCollider>()->isTrigger = true;
        zone.SetTag(tag);
        SceneObject& ball = MakeBall("Ball", Vec3(-3, 0, 0), 0.25f);
        RigidBody& body = *ball.GetComponent<RigidBody>();
        body.useGravity = false;
        body.SetVelocity(Vec3(5, 0, 0));
        RespawnSave& save = ball.AddComponent<RespawnSave>();
        save.lastSpawnPoint = Vec3(-7, 0, -7);
        Step(60);
        return save;
    }
};

TEST_F(RespawnPoints, EnteringARespawnTriggerRemembersWhereTheObjectWas) {
    const RespawnSave& save = Roll("Respawn");
    // Entered as the ball reached the box's face, well before it left.
    EXPECT_GT(save.lastSpawnPoint.x, -1.5f);
    EXPECT_LT(save.lastSpawnPoint.x, -0.5f);
    EXPECT_FLOAT_EQ(save.lastSpawnPoint.z, 0);
}

TEST_F(RespawnPoints, OtherTriggersAreNotRespawnPoints) {
    const RespawnSave& save = Roll("Untagged");
    EXPECT_EQ(save.lastSpawnPoint, Vec3(-7, 0, -7));
}

TEST_F(RespawnPoints, MoveToRespawnKeepsTheHeight) {
    SceneObject& ball = engine->CreateObject("Ball");
    RespawnSave& save = ball.AddComponent<RespawnSave>();
    save.lastSpawnPoint = Vec3(4, 10, -2);
    ball.GetTransform().SetPosition(Vec3(1, -3, 1));
    save.MoveToRespawn();
    EXPECT_EQ(ball.GetTransform().Position(), Vec3(4, -3, -2));
}

}  // namespace
}  // namespace ck
