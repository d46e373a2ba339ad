/*
 * Covers three separate mechanics: a spring cable that ties a load to an origin and draws a line,
 * a component that copies objects into a simulation scene, and an effect that fires after a delay
 * and then removes its object. The tests build small scenes, step the physics or run the engine,
 * and inspect the joints, bodies and events that result. Wrong setups are checked through captured
 * log messages together with proof that nothing was created. The shared fixture registers the
 * component types that templates and copies depend on.
 */
#include "casualkit/engine/app/EngineTypes.h"
#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SpringJoint.h"
#include "casualkit/engine/render/LineRenderer.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/Scene.h"
#include "casualkit/engine/scene/SceneManager.h"
#include "casualkit/mechanics/CableLine.h"
#include "casualkit/mechanics/CollidedObjects.h"
#include "casualkit/mechanics/Fwd.h"
#include "casualkit/mechanics/LineRendererHandler.h"
#include "casualkit/mechanics/MoveToPhysicsScene.h"
#include "casualkit/platform/Log.h"
#include "support/ManagerFixture.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

// Templates and copies need the described types.
class CableAndCopyTest : public test::PhysicsTest {
protected:
    CableAndCopyTest() {
        // Both sets of types go into the registry before the template library is installed with
        // it, so the library starts with complete descriptions.
        RegisterEngineTypes(registry);
        RegisterMechanicsTypes(registry);
        library = &TemplateLibrary::Install(*engine, registry);
    }

    TypeRegistry registry;
    TemplateLibrary* library = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Cables.

struct CableCase {
    const char* name;
    float distance;
    float maxCoefficient;
    float minCoefficient;
    float maxDistance;
    float minDistance;
};

class CableAttach : public CableAndCopyTest, public ::testing::WithParamInterface<CableCase> {};

TEST_P(CableAttach, SpringLengthsAreSharesOfTheAttachDistance) {
    const CableCase& c = GetParam();
    auto& cable = engine->CreateObject("Crane").AddComponent<CableLine>();
    SceneObject& hook = engine->CreateObject("Hook");
    // The load hangs straight below the hook, at 20 minus the distance, so the length at attach
    // time is exactly the table's distance.
    hook.GetTransform().SetPosition({0, 20, 0});
    cable.originPoint = hook.GetTransform();
    cable.maxDistanceCoefficient = c.maxCoefficient;
    cable.minDistanceCoefficient = c.minCoefficient;
    SceneObject& load = MakeBall("Load", {0, 20 - c.distance, 0});
    cable.AttachCable(&load);
    SpringJoint* joint = cable.currSpringJoint.Get();
    ASSERT_NE(joint, nullptr);
    // The joint is added to the load and not to the crane that holds the cable component.
    EXPECT_EQ(&joint->GetObject(), &load);
    EXPECT_NEAR(joint->maxDistance, c.maxDistance, 1e-4);
    EXPECT_NEAR(joint->minDistance, c.minDistance, 1e-4);
    // Automatic anchoring has to be off, or the joint could replace the connected anchor. The
    // anchor is the hook's world position.
    EXPECT_FALSE(joint->autoConfigureConnectedAnchor);
    EXPECT_EQ(joint->connectedAnchor, Vec3(0, 20, 0));
    EXPECT_FLOAT_EQ(joint->spring, 10);
    EXPECT_FLOAT_EQ(joint->damper, 10);
}

// Each length is the attach distance times its coefficient: 10 * 0.8 = 8 and 10 * 0.7 = 7. A
// coefficient above 1 gives slack, 4 * 1.5 = 6, so the load can move away before the spring pulls.
INSTANTIATE_TEST_SUITE_P(Table, CableAttach,
                         ::testing::Values(CableCase{"Defaults", 10, 0.8f, 0.7f, 8, 7},
                                           CableCase{"Short", 2, 0.8f, 0.7f, 1.6f, 1.4f},
                                           CableCase{"Slack", 4, 1.5f, 1, 6, 4}),
                         test::CaseName());

TEST_F(CableAndCopyTest, AStretchedCablePullsTheLoadTowardTheOriginAndDrawsTheLine) {
    auto& cable = engine->CreateObject("Crane").AddComponent<CableLine>();
    SceneObject& hook = engine->CreateObject("Hook");
    hook.GetTransform().SetPosition({10, 5, 0});
    cable.originPoint = hook.GetTransform();
    std::shared_ptr<ObjectTemplate> line = library->Create("Rope");
    auto& renderer = line->Root()->AddComponent<LineRenderer>();
    // The handler refers to the renderer on the same template root. In a copy this reference must
    // lead to the copy's own renderer, or the line read further down would not have its two
    // points.
    line->Root()->AddComponent<LineRendererHandler>().lineRenderer = renderer;
    cable.lineRenderTemplate = line;
    SceneObject& load = MakeBall("Load", {0, 5, 0});
    // Without gravity the load does not fall, so the cable is what shortens the distance. It
    // starts at 10, and under 9.5 after 25 steps shows a clear pull.
    load.GetComponent<RigidBody>()->useGravity = false;
    cable.AttachCable(&load);
    Step(25);
    const float distance = glm::length(load.GetTransform().Position() - hook.GetTransform().Position());
    EXPECT_LT(distance, 9.5f);
    // The copied rope becomes a child of the load. Its first point follows the load and may lag
    // one tick behind, hence the tolerance; the second is the fixed origin and must match exactly.
    ASSERT_EQ(load.GetTransform().Children().size(), 1u);
    const auto* drawn = load.GetTransform().Children()[0]->GetObject().GetComponent<LineRenderer>();
    ASSERT_EQ(drawn->PositionCount(), 2);
    EXPECT_LT(glm::length(drawn->GetPosition(0) - load.GetTransform().Position()),
              0.5f);  // last tick's place
    EXPECT_EQ(drawn->GetPosition(1), Vec3(10, 5, 0));
}

TEST_F(CableAndCopyTest, ACableNeedsAnOriginAndATargetWithABody) {
    LogCapture log;
    auto& cable = engine->CreateObject("Crane").AddComponent<CableLine>();
    SceneObject& post = MakeBox("Post", {0, 0, 0});
    // The post has no body either, yet this call reports the missing origin, so the origin is
    // checked before the target. Once the origin is set, the next two calls fail on the target:
    // one without a body, one null.
    cable.AttachCable(&post);
    cable.originPoint = engine->CreateObject("Hook").GetTransform();
    cable.AttachCable(&post);
    cable.AttachCable(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "CableLine on Crane: originPoint is not set; no cable is attached"));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "CableLine on Crane: AttachCable needs a target with a RigidBody, not Post"));
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "CableLine on Crane: AttachCable needs a target with a RigidBody, not nothing"));
    EXPECT_EQ(post.GetComponent<SpringJoint>(), nullptr);
}

// ---------------------------------------------------------------------------------------------------
// The copy into the prediction scene.

TEST_F(CableAndCopyTest, CopiesLandInTheSimulatorWorldAtTheSourcePlacement) {
    SceneObject& wall = MakeBox("Wall", {1, 2, 3}, Vec3(1), /*body=*/true);
    SceneObject& mover = engine->CreateObject("Copier", nullptr, /*dormant=*/true);
    mover.AddComponent<MoveToPhysicsScene>().toBeDuped = {wall};
    // The copier finds its destination by the name Simulator, so the scene is created before the
    // copier wakes. It has a physics world of its own.
    Scene& simulator = engine->Scenes().Create("Simulator", LocalPhysicsMode::Physics3D);
    engine->Wake(mover);
    Step();
    ASSERT_EQ(simulator.Roots().size(), 1u);
    SceneObject& copy = *simulator.Roots()[0];
    EXPECT_EQ(copy.GetTransform().Position(), Vec3(1, 2, 3));
    // The copy's body must belong to the simulator's world while the wall's stays in the main one;
    // otherwise simulating the copy would disturb the real scene.
    EXPECT_EQ(copy.GetComponent<RigidBody>()->World(), &Physics().WorldOf(simulator));
    EXPECT_EQ(wall.GetComponent<RigidBody>()->World(), &World());
    EXPECT_EQ(mover.GetComponent<MoveToPhysicsScene>()->simScene, simulator.Handle());
}

TEST_F(CableAndCopyTest, WithoutASimulatorSceneNothingIsCopied) {
    LogCapture log;
    SceneObject& wall = MakeBox("Wall", {1, 2, 3}, Vec3(1), /*body=*/true);
    // Counted after the wall but before the copier, so the final count may grow by one and no
    // more.
    const std::size_t objects = engine->ObjectCount();
    SceneObject& mover = engine->CreateObject("Copier", nullptr, /*dormant=*/true);
    mover.AddComponent<MoveToPhysicsScene>().toBeDuped = {wall};
    engine->Wake(mover);
    Step();
    EXPECT_TRUE(
        log.Has(LogLevel::Warning,
                "MoveToPhysicsScene on Copier: no scene named \"Simulator\" is loaded; nothing is copied"));
    EXPECT_EQ(engine->ObjectCount(), objects + 1);  // the copier only
}

// ---------------------------------------------------------------------------------------------------
// The delayed one-shot effect.

TEST_F(CableAndCopyTest, AnEffectStartsAtOnceIsUsedAfterTheDelayThenItsObjectGoes) {
    SceneObject& object = engine->CreateObject("PickUp");
    auto& effect = object.AddComponent<CollidedObjects>();
    effect.destroyDelay = 1;
    int started = 0;
    int used = 0;
    effect.onEffectStart.AddListener([&] { ++started; });
    effect.onEffectUsed.AddListener([&] { ++used; });
    // The handle reads null once the object is destroyed, so it can still be asked at the end,
    // when the plain references to the object and the effect must no longer be used.
    const Ref<SceneObject> handle = object;
    effect.ApplyEffect(0.5f);
    EXPECT_EQ(started, 1);
    // The checks bracket each moment. Use is due at 0.5 seconds and is tested at 0.45 and 0.55.
    // The destroy delay of 1 second counts from the use, so removal is due at 1.5: the object is
    // still there at 1.45 and gone by 1.65. Counted from ApplyEffect it would have vanished at
    // 1.0.
    engine->RunSeconds(0.45);
    EXPECT_EQ(used, 0);
    engine->RunSeconds(0.1);
    EXPECT_EQ(used, 1);
    engine->RunSeconds(0.9);
    EXPECT_NE(handle.Get(), nullptr);
    engine->RunSeconds(0.2);
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
}  // namespace ck
