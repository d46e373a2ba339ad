#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/CapsuleCollider.h"
#include "casualkit/engine/physics/PhysicsSystem.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SpringJoint.h"
#include "support/DataFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace ck::datatest {
namespace {

class PhysicsSceneFiles : public DataTest {};

// A designer's scene: a crate that may not turn, a capsule, a lamp on a spring, a floor.
TEST_F(PhysicsSceneFiles, BodiesCollidersAndJointsLoadFromSceneFilesAndSimulate) {
    const std::string text = R"({
      "objects": [
        { "name": "Floor", "position": [0, -0.5, 0],
          "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
        { "name": "Crate", "position": [0, 3, 0],
          "components": [
            { "type": "RigidBody", "mass": 2, "drag": 0.5, "constraints": "FreezeRotation" },
            { "type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 2, 1], "isTrigger": false } ] },
        { "name": "Pill", "position": [4, 1, 0],
          "components": [ { "type": "CapsuleCollider", "radius": 0.25, "height": 1, "direction": "X", "isTrigger": true } ] },
        { "name": "Lamp", "position": [-4, 5, 0],
          "components": [
            { "type": "RigidBody" },
            { "type": "SphereCollider", "radius": 0.2 },
            { "type": "SpringJoint", "autoConfigureConnectedAnchor": false, "connectedAnchor": [-4, 8, 0],
              "maxDistance": 1, "spring": 50, "damper": 5 } ] }
      ]
    })";
    Scene& scene = LoadScene(text);
    EXPECT_TRUE(problems.Entries().empty()) << Problems();
    ASSERT_EQ(scene.Roots().size(), 4u);
    SceneObject& crate = *scene.Roots()[1];
    auto* body = crate.GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 2);
    EXPECT_EQ(body->constraints, RigidBodyConstraints::FreezeRotation);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->size, Vec3(1, 2, 1));
    auto* pill = scene.Roots()[2]->GetComponent<CapsuleCollider>();
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->direction, CapsuleDirection::X);
    EXPECT_TRUE(pill->isTrigger);
    EXPECT_EQ(scene.Roots()[3]->GetComponent<SpringJoint>()->maxDistance, 1);

    for (int i = 0; i < 200; ++i) {
        engine->Frame(0.02f);
    }
    // The box's centre sits 0.5 above the object, so the object rests at y = 0.5.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    // The lamp hangs 1 m below its anchor, plus the stretch that carries its weight: 9.81 N / 50 N/m.
    EXPECT_NEAR(scene.Roots()[3]->GetTransform().Position().y, 8 - 1 - 9.81f / 50, 0.02f);
}

}  // namespace
}  // namespace ck::datatest
