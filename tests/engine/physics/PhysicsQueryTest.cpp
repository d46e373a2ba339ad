/*
 * Checks ray casts, sphere casts and overlap tests against a small fixed scene laid out along the
 * z axis. The fixture's constructor builds the scene, and the tests vary the origin, reach, layer
 * mask and trigger mode of the query, then compare object names and distances. Most checks need no
 * simulation step, because queries must reflect the scene's current transforms, fields and active
 * flags. Only the check of a collider carried by a moving body advances time.
 */
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/Physics.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/scene/Engine.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ck {
namespace {

constexpr int kWallLayer = 8;

// Along the z axis from the origin: a trigger "Zone" (z 2.5..3.5), a box "Near" (z 4.5..5.5), and a
// box "Far" on the "Walls" layer (z 9.5..10.5). A ball "Ball" with a body sits off to the side.
class PhysicsQueries : public test::PhysicsTest {
protected:
    PhysicsQueries() {
        Physics().SetLayerName(kWallLayer, "Walls");
        MakeBox("Zone", Vec3(0, 0, 3)).GetComponent<BoxCollider>()->isTrigger = true;
        MakeBox("Near", Vec3(0, 0, 5));
        MakeBox("Far", Vec3(0, 0, 10)).SetLayer(kWallLayer);
        // Without gravity the ball stays beside the boxes when a test steps the world.
        MakeBall("Ball", Vec3(3, 0, 5)).GetComponent<RigidBody>()->useGravity = false;
    }

    // Keeps the order of the hits, so comparing the result also checks that they are sorted from
    // near to far.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) {
            names.push_back(hit.Object().Name());
        }
        return names;
    }
    // Sorts the names, so the overlap tests check which colliders were found and not the order in
    // which they came. Expected lists must therefore be alphabetical.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) {
            names.push_back(collider->Name());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct RayCase {
    const char* what;
    Vec3 origin;
    float maxDistance;
    LayerMask mask;
    TriggerQuery triggers;
    const char* closest;  // nullptr: no hit
    // Measured from the origin to the closest hit. It is not read when no hit is expected.
    float distance;
    std::vector<std::string> all;
};

TEST_F(PhysicsQueries, RaysFindTheNearestColliderAndAllOfThemInOrder) {
    const LayerMask walls = LayerMask{1} << kWallLayer;
    const std::vector<RayCase> cases = {
        {"everything",
         Vec3(0),
         kInfinity,
         kAllLayers,
         TriggerQuery::UseDefault,
         "Zone",
         2.5f,
         {"Zone", "Near", "Far"}},
        {"no triggers", Vec3(0), kInfinity, kAllLayers, TriggerQuery::Ignore, "Near", 4.5f, {"Near", "Far"}},
        {"walls only", Vec3(0), kInfinity, walls, TriggerQuery::Collide, "Far", 9.5f, {"Far"}},
        {"default only", Vec3(0), kInfinity, 1, TriggerQuery::Ignore, "Near", 4.5f, {"Near"}},
        {"no layers", Vec3(0), kInfinity, 0, TriggerQuery::Collide, nullptr, 0, {}},
        {"too short", Vec3(0), 4, kAllLayers, TriggerQuery::Ignore, nullptr, 0, {}},
        {"just long enough", Vec3(0), 4.6f, kAllLayers, TriggerQuery::Ignore, "Near", 4.5f, {"Near"}},
        {"beside the boxes", Vec3(0.9f, 0, 0), kInfinity, kAllLayers, TriggerQuery::Collide, nullptr, 0, {}},
        {"from inside the zone",
         Vec3(0, 0, 3),
         kInfinity,
         kAllLayers,
         TriggerQuery::Collide,
         "Near",
         1.5f,
         {"Near", "Far"}},
    };
    // Each case casts along +z twice, once for the nearest hit and once for all of them, with the
    // same arguments.
    for (const RayCase& c : cases) {
        const std::optional<RaycastHit> hit =
            Physics::Raycast(c.origin, Vec3(0, 0, 1), c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(hit.has_value(), c.closest != nullptr) << c.what;
        // A wrong hit or miss is already reported above. This guard keeps an empty result from
        // being dereferenced, so the remaining cases still run.
        if (hit && c.closest != nullptr) {
            EXPECT_EQ(hit->Object().Name(), c.closest) << c.what;
            EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
            // The ray runs along +z, so the distance adds straight to the origin's z: from inside
            // the zone, 3 + 1.5 = 4.5, the face of "Near".
            EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-3f) << c.what;
            EXPECT_NEAR(hit->normal.z, -1, 1e-4f) << c.what;
        }
        EXPECT_EQ(Names(Physics::RaycastAll(c.origin, Vec3(0, 0, 1), c.maxDistance, c.mask, c.triggers)),
                  c.all)
            << c.what;
    }
    // The default for queries that do not say can be switched off.
    PhysicsSettings settings = Physics().Settings();
    // The rest of the settings are copied and written back unchanged. The ray below names no
    // trigger mode, so it now skips the zone at 2.5 and reaches "Near".
    settings.queriesHitTriggers = false;
    Physics().SetSettings(settings);
    EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1))->Object().Name(), "Near");
}

TEST_F(PhysicsQueries, ASphereCastTouchesWhatAThinRayMisses) {
    // The box reaches only to x = 0.5, so a thin ray at 0.9 passes 0.4 beside it, less than the
    // sphere's radius of 0.5.
    const Vec3 origin(0.9f, 0, 0);
    EXPECT_FALSE(Physics::Raycast(origin, Vec3(0, 0, 1), kInfinity, kAllLayers, TriggerQuery::Ignore));
    const auto hit =
        Physics::SphereCast(origin, 0.5f, Vec3(0, 0, 1), kInfinity, kAllLayers, TriggerQuery::Ignore);
    // Stops the test here on a miss, because the lines below dereference the hit.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object().Name(), "Near");
    // The sphere meets the box's edge at x = 0.5: 0.4 across, so sqrt(0.5² - 0.4²) = 0.3 short of the
    // face. Sweeps stop within a few centimetres.
    EXPECT_NEAR(hit->distance, 4.2f, 0.05f);
    EXPECT_NEAR(hit->point.x, 0.5f, 0.05f);
    EXPECT_NEAR(hit->point.z, 4.5f, 0.05f);
    // With triggers the zone comes first; on the walls layer only the far box is there.
    EXPECT_EQ(Physics::SphereCast(Vec3(0), 0.5f, Vec3(0, 0, 1))->Object().Name(), "Zone");
    EXPECT_EQ(Physics::SphereCast(Vec3(0), 0.5f, Vec3(0, 0, 1), kInfinity, LayerMask{1} << kWallLayer)
                  ->Object()
                  .Name(),
              "Far");
    // The sphere's front starts at z = 0.5 and would meet "Near" after 4 m, which is beyond the
    // limit of 3.
    EXPECT_FALSE(Physics::SphereCast(Vec3(0), 0.5f, Vec3(0, 0, 1), 3, kAllLayers, TriggerQuery::Ignore));
}

TEST_F(PhysicsQueries, OverlapsListTheCollidersInsideTheShape) {
    using Names_ = std::vector<std::string>;
    // This sphere covers z from 4 to 6, and the zone already ends at 3.5.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vec3(0, 0, 5), 1)), (Names_{"Near"}));
    // A radius of 2.2 reaches back to z = 2.8, inside the zone, but stops short of the ball, whose
    // surface is 2.5 away.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vec3(0, 0, 5), 2.2f)), (Names_{"Near", "Zone"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vec3(0, 0, 5), 2.2f, kAllLayers, TriggerQuery::Ignore)),
              (Names_{"Near"}));
    // Along x this sphere spans 0.3 to 2.7, which takes in the box's side at 0.5 and the ball's at
    // 2.5. The zone is 1.5 away in z and stays out.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vec3(1.5f, 0, 5), 1.2f)), (Names_{"Ball", "Near"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vec3(0, 5, 0), 1)), (Names_{}));
    EXPECT_EQ(Names(Physics::OverlapBox(Vec3(0, 0, 10), Vec3(1))), (Names_{"Far"}));
    // Mask 1 selects layer 0 only, and "Far" is on layer 8.
    EXPECT_EQ(Names(Physics::OverlapBox(Vec3(0, 0, 10), Vec3(1), math::kIdentity, 1)), (Names_{}));
    // A thin box turned 90 degrees about y reaches along z instead of x.
    EXPECT_EQ(Names(Physics::OverlapBox(Vec3(0, 0, 7), Vec3(2.6f, 0.1f, 0.1f), math::kIdentity)), (Names_{}));
    // The vector holds half sizes. Turned, the box spans z from 4.4 to 9.6, just past the end of
    // "Near" at 5.5 and the start of "Far" at 9.5.
    EXPECT_EQ(Names(Physics::OverlapBox(Vec3(0, 0, 7), Vec3(2.6f, 0.1f, 0.1f), math::Euler(0, 90, 0))),
              (Names_{"Far", "Near"}));
}

TEST_F(PhysicsQueries, QueriesSeeTheSceneAsItIsNow) {
    SceneObject& near = *engine->FindObject("Near");
    near.GetTransform().SetPosition(Vec3(0, 0, 7));  // moved: no step in between
    EXPECT_NEAR(
        Physics::Raycast(Vec3(0), Vec3(0, 0, 1), kInfinity, kAllLayers, TriggerQuery::Ignore)->distance, 6.5f,
        1e-3f);
    near.GetTransform().SetLocalScale(Vec3(1, 1, 3));  // now 3 m deep: its face is at 5.5
    EXPECT_NEAR(
        Physics::Raycast(Vec3(0), Vec3(0, 0, 1), kInfinity, kAllLayers, TriggerQuery::Ignore)->distance, 5.5f,
        1e-3f);
    EXPECT_NEAR(near.GetComponent<BoxCollider>()->WorldBounds().Min().z, 5.5f, 1e-4f);
    near.SetActive(false);
    EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), kInfinity, kAllLayers, TriggerQuery::Ignore)
                  ->Object()
                  .Name(),
              "Far");
    near.SetActive(true);
    // The object's scale multiplies the size: 2 * 3 = 6 m deep around z = 7, which puts the face
    // at 4.
    near.GetComponent<BoxCollider>()->size = Vec3(1, 1, 2);  // fields too
    EXPECT_NEAR(
        Physics::Raycast(Vec3(0), Vec3(0, 0, 1), kInfinity, kAllLayers, TriggerQuery::Ignore)->distance, 4,
        1e-3f);

    // A collider made at run time is found at once; one parented under a body moves with it.
    SceneObject& post = MakeBox("Post", Vec3(0, 0, 1), Vec3(0.2f));
    EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1))->Object().Name(), "Post");
    SceneObject& ball = *engine->FindObject("Ball");
    // Passing true keeps the post where it is in the world, so it stays on the z axis although the
    // ball is at x = 3.
    post.GetTransform().SetParent(&ball.GetTransform(), true);
    EXPECT_EQ(post.GetComponent<Collider>()->AttachedRigidBody(), ball.GetComponent<RigidBody>());
    ball.GetComponent<RigidBody>()->SetVelocity(Vec3(0, 1, 0));
    // 50 steps of 0.02 s at 1 m/s lift the ball, and the post with it, by 1 m.
    Step(50);
    EXPECT_NEAR(post.GetTransform().Position().y, 1, 1e-3f);
    const auto moved =
        Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), kInfinity, kAllLayers, TriggerQuery::Ignore);
    // The post is only 0.2 high, so a ray at y = 1 finds it only if its collider moved too. "Near"
    // has its top at 0.5 and lies below the ray.
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Object().Name(), "Post");
    // The post has no body of its own, so the hit reports the one on its parent.
    EXPECT_EQ(moved->Body(), ball.GetComponent<RigidBody>());
}

}  // namespace
}  // namespace ck
