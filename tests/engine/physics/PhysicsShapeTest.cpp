/*
 * Checks that colliders of different kinds have the size and place their fields and their object's
 * scale give them. The main test drops one object per case onto a floor made of triangles and
 * compares its resting height with the expected one. The others cast rays at that floor from both
 * sides, and remove a body to see its collider stay behind as a static one. The fixture builds the
 * floor before each test.
 */
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/CapsuleCollider.h"
#include "casualkit/engine/physics/MeshCollider.h"
#include "casualkit/engine/physics/Physics.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/scene/Engine.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ck {
namespace {

struct ShapeCase {
    std::string what;
    std::function<void(SceneObject&)> build;  // adds the collider (and sets the scale)
    // This is the height of the object's origin, not of the collider's centre, so it can be
    // negative. A unit box centred 1 above its object has its bottom at 0.5, and the object rests
    // at -0.5.
    float restY;                              // where the object comes to rest on the floor at y = 0
};

// Every kind of collider, dropped onto a static triangle-mesh floor, rests where its shape says.
class PhysicsShapes : public test::PhysicsTest {
protected:
    PhysicsShapes() {
        // Two triangles share four corners and cover -10 to 10 in x and z. Their winding makes the
        // normals point up, which the ray from above checks.
        SceneObject& floor = engine->CreateObject("Floor");
        floor.AddComponent<MeshCollider>().SetMesh(
            {Vec3(-10, 0, -10), Vec3(10, 0, -10), Vec3(10, 0, 10), Vec3(-10, 0, 10)}, {0, 2, 1, 0, 3, 2});
    }
};

TEST_F(PhysicsShapes, EachShapeRestsOnAMeshFloorAtItsOwnSize) {
    const std::vector<ShapeCase> cases = {
        {"unit box", [](SceneObject& o) { o.AddComponent<BoxCollider>(); }, 0.5f},
        {"box on a tall object",
         [](SceneObject& o) {
             // Doubling y makes the unit box 2 high, so its centre rests at 1.
             o.GetTransform().SetLocalScale(Vec3(1, 2, 1));
             o.AddComponent<BoxCollider>();
         },
         1},
        {"box above its object", [](SceneObject& o) { o.AddComponent<BoxCollider>().center = Vec3(0, 1, 0); },
         -0.5f},
        {"small ball", [](SceneObject& o) { o.AddComponent<SphereCollider>().radius = 0.3f; }, 0.3f},
        {"ball on a doubled object",
         [](SceneObject& o) {
             // The default radius of 0.5 is doubled by the scale, which gives 1.
             o.GetTransform().SetLocalScale(Vec3(2));
             o.AddComponent<SphereCollider>();
         },
         1},
        {"lying capsule",
         [](SceneObject& o) {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.radius = 0.25f;
             // Lying along x, the capsule rests on its side, so only the radius counts for its
             // height.
             capsule.direction = CapsuleDirection::X;
         },
         0.25f},
        {"convex mesh",
         [](SceneObject& o) {
             // No indices are passed, so the points form a convex hull instead of a triangle mesh.
             // The lowest points are at y = 0, which puts the object's origin at floor level.
             o.AddComponent<MeshCollider>().SetMesh(
                 {Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, -0.5f), Vec3(0, 0, 0.5f), Vec3(0, 1, 0)}, {});
         },
         0.01f},  // a hull's margin lifts it by a centimetre
    };
    std::vector<SceneObject*> objects;
    float x = -8;
    for (const ShapeCase& c : cases) {
        SceneObject& object = engine->CreateObject(c.what);
        // A 1 m drop takes about 0.45 s, which leaves most of the 2 s simulated below for
        // settling.
        object.GetTransform().SetPosition(Vec3(x, c.restY + 1, 0));
        object.AddComponent<RigidBody>();
        c.build(object);
        objects.push_back(&object);
        // Seven cases spaced 2.5 apart run from x = -8 to 7, so they stay clear of each other and
        // on the floor. More cases need a closer spacing or a wider floor.
        x += 2.5f;
    }
    Step(100);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Transform& t = objects[i]->GetTransform();
        EXPECT_NEAR(t.Position().y, cases[i].restY, 0.02f) << cases[i].what;
        EXPECT_LT(math::Angle(t.Up(), math::kUp), 1) << cases[i].what;  // it has not tipped over
    }
}

TEST_F(PhysicsShapes, ATriangleMeshIsFoundByRaysFromAboveAndBelow) {
    const auto down = Physics::Raycast(Vec3(3, 5, 3), Vec3(0, -1, 0));
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 5, 1e-4f);
    EXPECT_NEAR(down->normal.y, 1, 1e-4f);
    EXPECT_EQ(down->Object().Name(), "Floor");
    EXPECT_EQ(down->Body(), nullptr);
    EXPECT_TRUE(Physics::Raycast(Vec3(3, -5, 3), Vec3(0, 1, 0)));
    // At x = 30 the ray passes outside the floor, which ends at 10.
    EXPECT_FALSE(Physics::Raycast(Vec3(30, 5, 3), Vec3(0, -1, 0)));
}

TEST_F(PhysicsShapes, DestroyingTheBodyLeavesItsCollidersStaticWhereTheyAre) {
    SceneObject& shelf = MakeBox("Shelf", Vec3(0, 5, 0), Vec3(2, 0.2f, 2), true);
    Step(10);
    // The shelf has been falling for 10 steps, so its height is read here instead of being taken
    // as 5.
    const float heldAt = shelf.GetTransform().Position().y;
    engine->Destroy(*shelf.GetComponent<RigidBody>());
    Step();
    EXPECT_EQ(shelf.GetComponent<BoxCollider>()->AttachedRigidBody(), nullptr);
    SceneObject& ball = MakeBall("Ball", Vec3(0, heldAt + 2, 0), 0.25f);
    Step(100);
    EXPECT_NEAR(shelf.GetTransform().Position().y, heldAt, 0.2f);  // it stopped where the body was
    // The ball's centre rests half the shelf's thickness, 0.1, plus its own radius, 0.25, above
    // the shelf's centre.
    EXPECT_NEAR(ball.GetTransform().Position().y, shelf.GetTransform().Position().y + 0.1f + 0.25f, 0.02f);
}

}  // namespace
}  // namespace ck
