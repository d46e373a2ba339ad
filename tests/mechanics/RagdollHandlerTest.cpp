/*
 * Checks the switch of a character between animation and ragdoll, where the main body and the
 * limbs are in opposite states. The fixture builds a dormant character and keeps pointers to its
 * parts; waking it makes the handler list the bodies and colliders and start with the ragdoll off.
 * The tests then switch the bodies and colliders with two separate calls, launch the bones, swap a
 * limb, or leave parts out, and compare the state with the kept pointers.
 */
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/mechanics/RagdollHandler.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

// A character high in the air: its main body and box on the root, and two limbs, each a body with a
// ball, below it. Built dormant, as a scene file's character is until every field is set.
class RagdollHandlerTest : public test::PhysicsTest {
protected:
    // Returns the handler before it has started, so a test can still change it and must call Wake
    // itself. Without setMain the handler's two fields stay unset, but the fixture's own main and
    // mainCollider are filled all the same and can be checked.
    RagdollHandler& MakeCharacter(bool setMain = true) {
        character = &engine->CreateObject("Character", nullptr, /*dormant=*/true);
        character->GetTransform().SetPosition({0, 50, 0});
        main = &character->AddComponent<RigidBody>();
        mainCollider = &character->AddComponent<BoxCollider>();
        for (const char* name : {"Arm", "Leg"}) {
            SceneObject& limb = MakeBall(name, {0, 50, 0});
            limb.GetTransform().SetParent(&character->GetTransform());
            limbs.push_back(limb.GetComponent<RigidBody>());
            limbColliders.push_back(limb.GetComponent<Collider>());
        }
        RagdollHandler& handler = character->AddComponent<RagdollHandler>();
        if (setMain) {
            handler.mainBody = main;
            handler.mainCollider = mainCollider;
        }
        return handler;
    }

    // Whether the character is in the ragdoll-off pose (animated main body, frozen limbs).
    void ExpectRagdoll(bool on) const {
        // With the ragdoll on, the main body is kinematic and its collider off, while the limbs
        // are dynamic and theirs on; off is the exact mirror.
        EXPECT_EQ(main->isKinematic, on);
        EXPECT_EQ(mainCollider->IsEnabled(), !on);
        // One index serves both lists, so a body and its collider must be added or replaced at the
        // same position.
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            EXPECT_EQ(limbs[i]->isKinematic, !on) << limbs[i]->Name();
            EXPECT_EQ(limbColliders[i]->IsEnabled(), on) << limbs[i]->Name();
        }
    }

    SceneObject* character = nullptr;
    RigidBody* main = nullptr;
    Collider* mainCollider = nullptr;
    // Plain pointers that do not follow destruction; a test that destroys a limb has to replace
    // its entries here.
    std::vector<RigidBody*> limbs;
    std::vector<Collider*> limbColliders;
};

TEST_F(RagdollHandlerTest, StartsAnimatedWithEveryBodyAndColliderListed) {
    RagdollHandler& handler = MakeCharacter();
    engine->Wake(*character);
    // The main body counts as a bone too: root, Arm and Leg make three.
    EXPECT_EQ(handler.bones.size(), 3u);
    EXPECT_EQ(handler.colliders.size(), 3u);
    ExpectRagdoll(false);
}

TEST_F(RagdollHandlerTest, RagdollOnThrowsEveryBoneButTheMainBody) {
    RagdollHandler& handler = MakeCharacter();
    engine->Wake(*character);
    // The two flags run opposite ways: false frees the limbs from being kinematic, true turns
    // their colliders on. Both calls are needed for a full switch.
    handler.SetRigidBodyState(false);
    handler.SetColliderState(true);
    ExpectRagdoll(true);
    handler.LaunchBones("0 500 0");
    // The launch shows in the velocities once a step has run. Gravity pulls down during it, so the
    // limbs must rise in spite of that.
    Step();
    for (RigidBody* limb : limbs) {
        EXPECT_GT(limb->Velocity().y, 5) << limb->Name();
    }
    EXPECT_TRUE(math::Equal(main->Velocity(), Vec3(0)));
    handler.SetRigidBodyState(true);
    handler.SetColliderState(false);
    ExpectRagdoll(false);
}

TEST_F(RagdollHandlerTest, ReinitializeBonesTakesTheNewModelAndSwitchesTheRagdollOff) {
    RagdollHandler& handler = MakeCharacter();
    engine->Wake(*character);
    handler.SetRigidBodyState(false);
    handler.SetColliderState(true);
    engine->Destroy(limbs[1]->GetObject());
    // A step passes between the destruction and the new listing, so the old limb is gone by then.
    Step();
    SceneObject& tail = MakeBall("Tail", {0, 50, 0});
    tail.GetTransform().SetParent(&character->GetTransform());
    // limbs[1] points to the destroyed body. limbs[0] is copied into the new list before the old
    // contents are replaced.
    limbs = {limbs[0], tail.GetComponent<RigidBody>()};
    limbColliders = {limbColliders[0], tail.GetComponent<Collider>()};
    handler.ReinitializeBones();
    // Main body, Arm and Tail: a listing that added to the old one would hold more than three.
    EXPECT_EQ(handler.bones.size(), 3u);
    ExpectRagdoll(false);
}

TEST_F(RagdollHandlerTest, WithoutTheMainPartsTheBonesStillSwitch) {
    MakeCharacter(/*setMain=*/false);
    // The capture has to start before Wake, since both errors are logged while the character
    // wakes.
    LogCapture log;
    engine->Wake(*character);
    EXPECT_TRUE(log.Has(LogLevel::Error, "RagdollHandler on Character: mainBody is not set"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "RagdollHandler on Character: mainCollider is not set"));
    EXPECT_TRUE(main->isKinematic);  // the main body is a bone like the others now
    for (RigidBody* limb : limbs) {
        EXPECT_TRUE(limb->isKinematic);
    }
}

TEST_F(RagdollHandlerTest, AnObjectWithoutBodiesHasNoBonesToLaunch) {
    SceneObject& prop = engine->CreateObject("Prop", nullptr, /*dormant=*/true);
    RagdollHandler& handler = prop.AddComponent<RagdollHandler>();
    LogCapture log;
    engine->Wake(prop);
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "RagdollHandler on Prop: no bones; neither the object nor its children have a rigid body"));
    // The missing bones are reported twice, on waking and again when a launch is asked for, and
    // the launch must return without touching a body.
    handler.LaunchBones(Vec3(0, 10, 0));
    EXPECT_TRUE(log.Has(LogLevel::Error, "RagdollHandler on Prop: no bones to launch"));
}

}  // namespace
}  // namespace ck
