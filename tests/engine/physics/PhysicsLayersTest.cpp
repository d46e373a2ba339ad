/*
 * Checks layer names, masks and the collision matrix, first on a PhysicsLayers object alone and
 * then in a running simulation. There, a disabled pair of layers decides which ball the floor
 * stops.
 */
#include "casualkit/engine/physics/Physics.h"
#include "casualkit/engine/physics/PhysicsLayers.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/platform/Log.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

TEST(PhysicsLayers, NamesMasksAndTheMatrix) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.Name(0), "Default");
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    layers.SetName(8, "Debris");
    layers.SetName(9, "Player");
    EXPECT_EQ(layers.NameToLayer("Debris"), 8);
    EXPECT_EQ(layers.NameToLayer(""), -1);
    // A mask holds one bit per layer index, so layers 0 and 9 give 1 + 512 = 513.
    EXPECT_EQ(layers.GetMask({"Default", "Player"}), (1u << 0) | (1u << 9));
    const std::vector<std::string> names = {"Debris"};
    EXPECT_EQ(layers.GetMask(names), 1u << 8);
    {
        LogCapture log;
        // The unknown name adds no bit and logs a warning, and the names after it still count.
        EXPECT_EQ(layers.GetMask({"Nowhere", "Debris"}), 1u << 8);
        EXPECT_TRUE(log.Has(LogLevel::Warning, "Physics layer 'Nowhere' is not defined"));
    }
    EXPECT_TRUE(layers.Collides(8, 9));
    layers.SetCollides(9, 8, false);
    EXPECT_FALSE(layers.Collides(8, 9));  // both ways
    EXPECT_EQ(layers.CollisionMask(8), kAllLayers & ~(1u << 9));
    EXPECT_EQ(layers.Name(40), "");
}

class PhysicsLayerMatrix : public test::PhysicsTest {};

TEST_F(PhysicsLayerMatrix, LayersThatDoNotCollidePassThroughEachOther) {
    Physics().SetLayerName(8, "Debris");
    MakeFloor().SetLayer(0);
    SceneObject& rock = MakeBall("Rock", Vec3(-2, 1, 0));
    SceneObject& chip = MakeBall("Chip", Vec3(2, 1, 0));
    chip.SetLayer(8);
    Physics().SetLayerCollision(0, 8, false);
    EXPECT_EQ(Physics::GetMask({"Debris"}), 1u << 8);
    EXPECT_EQ(Physics::NameToLayer("Debris"), 8);
    // One second of fall is about 4.9 m. The rock stops with its centre one radius above the
    // floor, while the chip passes through and ends well below -1.
    Step(50);
    EXPECT_NEAR(rock.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(chip.GetTransform().Position().y, -1);

    // Changing an object's layer takes effect at the next step.
    rock.SetLayer(8);
    // The rock was already at rest on the floor, so this also shows that an existing contact does
    // not keep holding it.
    Step(50);
    EXPECT_LT(rock.GetTransform().Position().y, -1);
}

}  // namespace
}  // namespace ck
