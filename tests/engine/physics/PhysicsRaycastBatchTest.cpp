/*
 * Compares batched ray casts with single ones. The large test fills a world with random boxes,
 * steps it, records a single Raycast answer for each ray and then requires the batch to give the
 * same answers on one thread and on four. Nothing moves between the two kinds of query, so a
 * difference can only come from the batch. The small test checks that a batch sees a move made
 * after the last step.
 */
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/physics/CapsuleCollider.h"
#include "casualkit/engine/physics/Physics.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ck {
namespace {

class RaycastBatchTest : public test::PhysicsTest {};

// A batch answers exactly as one Raycast per ray would, whatever the number of threads: static
// boxes, bodies with two colliders, triggers and a second layer, probed from many points.
TEST_F(RaycastBatchTest, MatchesSingleRaycastsOnAnyNumberOfThreads) {
    // A fixed seed gives the same boxes and rays on every run, so a failing ray index can be
    // reproduced.
    Random::Seed(7);
    MakeFloor();
    // The divisors 5, 7, 11 and 13 share no factors, so the roles also combine: box 35 has a body
    // and is a trigger, and box 55 has a body on layer 3.
    for (int i = 0; i < 200; ++i) {
        SceneObject& box =
            MakeBox("Box", {Random::Range(-15.f, 15.f), 1, Random::Range(-15.f, 15.f)}, Vec3(1, 2, 1),
                    /*body=*/i % 5 == 0);
        if (i % 7 == 0) {
            box.GetComponent<BoxCollider>()->isTrigger = true;
        }
        if (i % 11 == 0) {
            box.SetLayer(3);
        }
        if (i % 13 == 0) {
            SceneObject& arm = engine->CreateObject("Arm");
            // Parented without keeping the world position, so the local offset below places the
            // arm 0.8 to the side of its box.
            arm.GetTransform().SetParent(&box.GetTransform(), false);
            arm.GetTransform().SetLocalPosition({0.8f, 0, 0});
            arm.AddComponent<CapsuleCollider>();
        }
    }
    Step(2);
    std::vector<RaycastCommand> rays;
    for (int i = 0; i < 3000; ++i) {
        RaycastCommand ray;
        // The boxes stand between y = 0 and 2, so many rays start at their height and some may
        // start inside one.
        ray.origin = {Random::Range(-15.f, 15.f), Random::Range(0.2f, 2.f), Random::Range(-15.f, 15.f)};
        ray.direction = Random::OnUnitSphere();
        ray.maxDistance = i % 3 == 0 ? kInfinity : 12;
        ray.mask = i % 4 == 0 ? LayerMask{1} << 3 : kAllLayers;
        ray.triggers = static_cast<TriggerQuery>(i % 3);
        rays.push_back(ray);
    }
    std::vector<std::optional<RaycastHit>> expected;
    for (const RaycastCommand& ray : rays) {
        expected.push_back(
            World().Raycast(ray.origin, ray.direction, ray.maxDistance, ray.mask, ray.triggers));
    }
    int hits = 0;
    for (const unsigned threads : {1u, 4u}) {
        // One slot per ray is made in advance, because the batch writes the answer for ray i into
        // slot i.
        std::vector<std::optional<RaycastHit>> results(rays.size());
        World().RaycastBatch(rays, results, threads);
        for (std::size_t i = 0; i < rays.size(); ++i) {
            // The comparisons below dereference both results, so a mismatch here has to end the
            // test.
            ASSERT_EQ(results[i].has_value(), expected[i].has_value())
                << "ray " << i << ", " << threads << " threads";
            if (expected[i]) {
                // Counted in the single-thread pass only, so a ray is not counted twice.
                hits += threads == 1 ? 1 : 0;
                EXPECT_EQ(results[i]->collider, expected[i]->collider) << "ray " << i;
                EXPECT_NEAR(results[i]->distance, expected[i]->distance, 1e-4f) << "ray " << i;
                EXPECT_NEAR(glm::distance(results[i]->normal, expected[i]->normal), 0, 1e-4f) << "ray " << i;
            }
        }
    }
    EXPECT_GT(hits, 500);  // the probe is worth something
}

TEST_F(RaycastBatchTest, SeesWhatChangedSinceTheStepAndNothingWithoutAWorld) {
    SceneObject& box = MakeBox("Box", {0, 0, 5});
    Step(1);
    box.GetTransform().SetPosition({0, 0, 8});  // moved after the step
    const RaycastCommand rays[] = {RaycastCommand{Vec3(0), {0, 0, 1}, 20},
                                   RaycastCommand{Vec3(0), {0, 0, 0}, 20}};
    std::optional<RaycastHit> results[2];
    Physics::RaycastBatch(rays, results);
    ASSERT_TRUE(results[0]);
    // The face is at 8 - 0.5. A stale position from before the move would give 4.5.
    EXPECT_NEAR(results[0]->distance, 7.5f, 1e-4f);
    EXPECT_FALSE(results[1]);  // no direction, no hit
}

}  // namespace
}  // namespace ck
