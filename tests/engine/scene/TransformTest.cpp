/*
 * Checks how a transform turns local values into world values and back, using a parent that is
 * moved, turned and scaled at once, so that leaving out one of the three shows in the numbers.
 * Each test gets fresh objects from the fixture's constructor and changes them in place. Vectors
 * are compared with a tolerance because rotations bring rounding errors.
 */
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/Transform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Transforms : public test::EngineTest {
protected:
    Transform& parent = engine->CreateObject("Parent").GetTransform();
    Transform& child = engine->CreateObject("Child").GetTransform();

    Transforms() {
        parent.SetPosition({10, 0, 0});
        parent.SetEulerAngles({0, 90, 0});
        parent.SetLocalScale({2, 2, 2});
        child.SetPosition({10, 0, 2});
    }
};

TEST_F(Transforms, SetParentKeepingWorldPlacement) {
    child.SetParent(&parent, true);
    ExpectNear(child.Position(), {10, 0, 2});
    // The world offset (0, 0, 2) is (-2, 0, 0) along the parent's axes, and its scale of 2 halves
    // that.
    ExpectNear(child.LocalPosition(), {-1, 0, 0});  // +Z of the world is -X of a parent turned right
    ExpectNear(child.LocalScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(child.LossyScale(), {1, 1, 1});
    ExpectNear(child.EulerAngles(), {0, 0, 0}, 1e-3f);
    // 0 - 90 gives -90 degrees, read back as 270.
    ExpectNear(child.LocalEulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST_F(Transforms, SetParentKeepingLocalValues) {
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {10, 0, 2});
    ExpectNear(child.Position(), parent.TransformPoint({10, 0, 2}));
    // Scaled to (20, 0, 4), turned to (4, 0, -20), then moved by the parent's (10, 0, 0).
    ExpectNear(child.Position(), {14, 0, -20});
}

TEST_F(Transforms, DetachKeepsWorldPlacement) {
    child.SetParent(&parent, true);
    parent.SetPosition({0, 5, 0});
    const Vec3 before = child.Position();
    parent.DetachChildren();
    EXPECT_EQ(child.Parent(), nullptr);
    ExpectNear(child.Position(), before);
    ExpectNear(child.LocalScale(), {1, 1, 1});
}

TEST_F(Transforms, PointsAndDirections) {
    ExpectNear(parent.Forward(), {1, 0, 0});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is only turned, a vector is turned and scaled, and a point is moved as well.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
    parent.Translate({0, 0, 1});  // along its own forward
    ExpectNear(parent.Position(), {11, 0, 0});
    parent.Translate({0, 0, 1}, Space::World);
    ExpectNear(parent.Position(), {11, 0, 1});
}

TEST_F(Transforms, RotateAndLookAt) {
    child.Rotate({0, 90, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    child.LookAt(child.Position() + Vec3(0, 0, -5));
    ExpectNear(child.Forward(), {0, 0, -1});
    child.SetRotation(math::kIdentity);
    child.RotateAround({10, 0, 0}, {0, 1, 0}, 90);  // a quarter turn about the parent's spot
    // The offset (0, 0, 2) from the pivot turns into (2, 0, 0).
    ExpectNear(child.Position(), {12, 0, 0});
}

TEST_F(Transforms, RefusesCycles) {
    child.SetParent(&parent);
    parent.SetParent(&child);
    // The refused call must leave both links as they were: a loop of parents would have no root.
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(Transforms, SiblingOrder) {
    Transform& second = engine->CreateObject("Second").GetTransform();
    child.SetParent(&parent);
    second.SetParent(&parent);
    EXPECT_EQ(second.SiblingIndex(), 1u);
    second.SetSiblingIndex(0);
    EXPECT_EQ(parent.Child(0), &second);
    EXPECT_EQ(parent.Find("Child"), &child);
}

}  // namespace
}  // namespace ck
