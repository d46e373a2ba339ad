/*
 * Checks the tools that place, turn or size an object by reference to another object, to nearby
 * colliders or to its own mesh. The alignment tool is called directly and its results read at
 * once, while the components that follow or record something are stepped through physics ticks.
 * Expected values are written out as numbers, and starting values are chosen to differ from them,
 * so a step that does nothing fails. Missing set-up must be reported as an error and leave the
 * object as it was.
 */
#include "casualkit/behaviours/AdjacentCheck.h"
#include "casualkit/behaviours/AlignObjectTool.h"
#include "casualkit/behaviours/CopyObjectRotation.h"
#include "casualkit/behaviours/ObjectAlignToReference.h"
#include "casualkit/behaviours/SetColliderSize.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/render/Mesh.h"
#include "casualkit/engine/render/MeshPrimitives.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ck {
namespace {

constexpr const char* kNoTarget = "AlignObjTool: No align target set, using this object";

// A tool at (5, 5, 5), a target at (1, 2, 3) and two objects to line up with it.
class AlignObjectToolTest : public test::EngineTest {
protected:
    AlignObjectToolTest() {
        SceneObject& toolObject = engine->CreateObject("Aligner");
        toolObject.GetTransform().SetPosition(Vec3(5));
        tool = &toolObject.AddComponent<AlignObjectTool>();
        target = &engine->CreateObject("Target");
        target->GetTransform().SetPosition(Vec3(1, 2, 3));
        for (const Vec3& start : {Vec3(10, 0, -4), Vec3(-7, 9, 8)}) {
            SceneObject& object = engine->CreateObject("Crate");
            object.GetTransform().SetPosition(start);
            objects.push_back(&object);
            tool->objectsToAlign.emplace_back(object);
        }
    }

    // Reads through a raw pointer, so it must not be called for an object that has been destroyed.
    // The tool holds its own references in objectsToAlign.
    Vec3 PositionOf(std::size_t i) const { return objects[i]->GetTransform().Position(); }

    AlignObjectTool* tool = nullptr;
    SceneObject* target = nullptr;
    std::vector<SceneObject*> objects;
};

TEST_F(AlignObjectToolTest, SelectedAxesTakeTheTargetsCoordinatePlusTheOffset) {
    struct Case {
        const char* name;
        bool x, y, z;
        Vec3 offset;
        Vec3 first, second;
    };
    // A selected axis gets target plus offset: y is 2 + 1 = 3 in the first row, and x is 1 + 0.5 =
    // 1.5 and z is 3 - 1 = 2 in the second. The offset of an axis that is not selected, such as
    // the 9 in y, must have no effect.
    const Case cases[] = {
        {"y one above", false, true, false, {0, 1, 0}, {10, 3, -4}, {-7, 3, 8}},
        {"x and z", true, false, true, {0.5f, 9, -1}, {1.5f, 0, 2}, {1.5f, 9, 2}},
        {"none", false, false, false, {1, 1, 1}, {10, 0, -4}, {-7, 9, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the same two objects, so both go back to their starts. Otherwise an
        // unselected axis would keep the value from the row before.
        objects[0]->GetTransform().SetPosition(Vec3(10, 0, -4));
        objects[1]->GetTransform().SetPosition(Vec3(-7, 9, 8));
        tool->alignTarget = target;
        tool->alignX = c.x;
        tool->alignY = c.y;
        tool->alignZ = c.z;
        tool->alignOffset = c.offset;
        LogCapture log;
        tool->AlignToTarget();
        EXPECT_EQ(PositionOf(0), c.first);
        EXPECT_EQ(PositionOf(1), c.second);
        EXPECT_EQ(log.Count(LogLevel::Error), 0U);
    }
}

TEST_F(AlignObjectToolTest, WithoutATargetTheToolsOwnPositionIsUsedAndEachReadIsReported) {
    tool->alignX = true;
    tool->alignZ = true;
    LogCapture log;
    tool->AlignToTarget();
    // x and z come from the tool at (5, 5, 5), while y is not selected and keeps its 0 here and
    // its 9 below.
    EXPECT_EQ(PositionOf(0), Vec3(5, 0, 5));
    EXPECT_EQ(PositionOf(1), Vec3(5, 9, 5));
    EXPECT_TRUE(log.Has(LogLevel::Error, kNoTarget));
    EXPECT_EQ(log.Count(LogLevel::Error), 4U);  // two axes for each of two objects
}

TEST_F(AlignObjectToolTest, GoneObjectsAreSkippedAndAnEmptyListIsReported) {
    tool->alignTarget = target;
    tool->alignY = true;
    // The tool's list still has an entry for the destroyed object. Only the second object is read
    // afterwards, since the first pointer no longer leads to a live one.
    engine->Destroy(*objects[0]);
    engine->RunFrames(1);
    tool->AlignToTarget();
    EXPECT_EQ(PositionOf(1), Vec3(-7, 2, 8));

    tool->objectsToAlign.clear();
    LogCapture log;
    tool->AlignToTarget();
    EXPECT_TRUE(log.Has(LogLevel::Error, "AlignObjTool: objectsToAlign of Aligner is empty"));
}

// Builds on the physics fixture for Step, which advances by ticks, and MakeBox, which creates
// objects with colliders.
class AlignmentComponentsTest : public test::PhysicsTest {};

TEST_F(AlignmentComponentsTest, CopyObjectRotationTrailsTheTargetsRotation) {
    SceneObject& leader = engine->CreateObject("Leader");
    SceneObject& follower = engine->CreateObject("Follower", nullptr, /*dormant=*/true);
    follower.AddComponent<CopyObjectRotation>().targetObject = leader;
    engine->Wake(follower);
    // Each tick's turn covers a fifth of the way before the next replaces it: the follower closes in.
    auto gap = [&] {
        // Forward vectors have length 1, so the distance is 0 when both face the same way and 1
        // when they are 60 degrees apart (2 sin 30).
        return glm::distance(follower.GetTransform().Forward(), leader.GetTransform().Forward());
    };

    leader.GetTransform().SetEulerAngles(Vec3(0, 60, 0));
    Step(1);
    EXPECT_GT(gap(), 0.1f);  // on its way, not snapped
    // Covering a fifth per tick leaves 0.8 of the angle each time. After 50 ticks that is about
    // 0.000014 of the 60 degrees, far below the limit.
    Step(50);
    EXPECT_LT(gap(), 1e-3f);

    // A second turn of 90 degrees the other way shows that the follower keeps tracking after it
    // has caught up.
    leader.GetTransform().SetEulerAngles(Vec3(0, -30, 0));
    Step(50);
    EXPECT_LT(gap(), 1e-3f);
}

TEST_F(AlignmentComponentsTest, CopyObjectRotationWithoutATargetIsReportedAndKeepsStill) {
    // Capturing starts before the component is added, so the error counts whether it is logged on
    // activation or on a later tick.
    LogCapture log;
    SceneObject& follower = engine->CreateObject("Follower");
    follower.AddComponent<CopyObjectRotation>();
    Step(3);
    EXPECT_TRUE(log.Has(LogLevel::Error, "CopyObjectRotation: targetObject of Follower is not set"));
    EXPECT_EQ(follower.GetTransform().EulerAngles(), Vec3(0));
}

TEST_F(AlignmentComponentsTest, AdjacentCheckListsCollidersWithinReachAtCreation) {
    MakeBox("Near", Vec3(0.5f, 0, 0), Vec3(0.2f));
    MakeBox("Touching", Vec3(0, 0, -1), Vec3(1));  // its face is 0.5 away
    MakeBox("Far", Vec3(3, 0, 0), Vec3(0.2f));
    SceneObject& piece = MakeBox("Piece", Vec3(0), Vec3(0.2f));
    // A tick passes before the check is added, so that physics already knows the boxes when it
    // searches.
    Step(1);
    // The list is filled as the component is added. It is read below without another step.
    AdjacentCheck& check = piece.AddComponent<AdjacentCheck>();

    std::vector<std::string> names;
    for (const Ref<SceneObject>& ref : check.adjacentObjects) {
        names.push_back(ref.Get()->Name());
    }
    // Sorting makes the comparison independent of the order in which the search finds colliders.
    // The piece's own collider is in the result too.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Piece", "Touching"}));
}

TEST_F(AlignmentComponentsTest, ObjectAlignToReferenceRecordsItsStartPosition) {
    SceneObject& object = engine->CreateObject("Marker", nullptr, /*dormant=*/true);
    // Set before waking, because the position is recorded on activation. The later move to (9, 9,
    // 9) must not change the record.
    object.GetTransform().SetPosition(Vec3(2, 0, -1));
    ObjectAlignToReference& reference = object.AddComponent<ObjectAlignToReference>();
    engine->Wake(object);
    object.GetTransform().SetPosition(Vec3(9));
    Step(1);
    EXPECT_EQ(reference.targetPos, Vec3(2, 0, -1));
}

TEST_F(AlignmentComponentsTest, SetColliderSizeFitsTheBoxToTheMeshAndTheOrigin) {
    struct Case {
        const char* name;
        // Given as centre and half size, so a half size of 1 means a mesh 2 units wide.
        Bounds meshBounds;
        Vec3 scale;
        Vec3 offset;
        Vec3 size;
    };
    // The offset is in world units and is divided by the scale: 2 + 1/2 = 2.5 and 2 + 1/4 = 2.25
    // in the second row. In the third the mesh spans 1.5 to 2.5 in y, and stretched to include the
    // origin it is 2.5 high. In the last, y has scale 0 and keeps its plain 2, while x and z
    // become 2 + 1 = 3.
    const Case cases[] = {
        // Centred on the origin: exactly the mesh plus the offset, scaled back to local units.
        {"centred", {Vec3(0), Vec3(1, 0.5f, 2)}, Vec3(1), Vec3(0.2f, 0, 0), Vec3(2.2f, 1, 4)},
        {"scaled offset", {Vec3(0), Vec3(1)}, Vec3(2, 4, 1), Vec3(1, 1, 1), Vec3(2.5f, 2.25f, 3)},
        // A mesh above its origin: the box reaches down to the origin, centred on it.
        {"above the origin", {Vec3(0, 2, 0), Vec3(0.5f)}, Vec3(1), Vec3(0), Vec3(1, 2.5f, 1)},
        // An axis scaled to nothing takes no offset rather than an infinite size.
        {"flat", {Vec3(0), Vec3(1)}, Vec3(1, 0, 1), Vec3(1), Vec3(3, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& piece = engine->CreateObject("Piece");
        piece.GetTransform().SetLocalScale(c.scale);
        BoxCollider& box = piece.AddComponent<BoxCollider>();
        // An off-centre start proves that the fit resets the centre as well as the size.
        box.center = Vec3(5);
        std::shared_ptr<Mesh> mesh = MeshPrimitives::Cube();
        // Overriding the bounds lets a row describe any mesh extent without building geometry for
        // it.
        mesh->SetBounds(c.meshBounds);
        piece.AddComponent<MeshRenderer>().mesh = mesh;
        SetColliderSize& fit = piece.AddComponent<SetColliderSize>();
        fit.sizeOffset = c.offset;
        fit.SetColliderSizeToRenderer();
        EXPECT_EQ(box.center, Vec3(0));
        // Compared with a tolerance, since values such as 2.2 are not exact in floating point.
        EXPECT_NEAR(glm::distance(box.size, c.size), 0.f, 1e-5f) << box.size.x << " " << box.size.y;
        // The test never assigns objCollider, so the component must have found the box on its own
        // object.
        EXPECT_EQ(fit.objCollider.Get(), &box);
    }
}

TEST_F(AlignmentComponentsTest, SetColliderSizeWithoutABoxOrAMeshIsReported) {
    SceneObject& piece = engine->CreateObject("Bare");
    BoxCollider& box = piece.AddComponent<BoxCollider>();
    SetColliderSize& fit = piece.AddComponent<SetColliderSize>();
    LogCapture log;
    fit.SetColliderSizeToRenderer();
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "SetColliderSize: Bare needs a BoxCollider and a MeshRenderer with a mesh"));
    // The object has a box but no renderer, so the box has to keep its size of 1.
    EXPECT_EQ(box.size, Vec3(1));
}

}  // namespace
}  // namespace ck
