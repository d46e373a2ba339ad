#pragma once

#include "casualkit/behaviours/CollisionTrigger.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/PhysicsTypes.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/scene/SceneObject.h"

#include <optional>
#include <string>
#include <vector>

namespace ck {

/// The fan that shows what a view cone sees: the viewer's local origin, then one point per display
/// ray (where it hit, or its end), joined into triangles (0, k, k + 1).
struct SightDisplayMesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec3> normals;
};

/// A horizontal view cone. Five times a second it looks for objects with a target tag within
/// `viewRadius` and half of `viewAngle` of its forward direction (optionally with a clear view),
/// raises onTargetFound when it starts seeing something and onTargetLost when it sees nothing any
/// more (once per change, with the object that came into view last), and keeps the colour a cone
/// display should show. On every physics tick it rebuilds its display fan against the one display
/// layer.
///
/// A view test with `checkBlock` casts a ray to the candidate; the candidate itself is the first hit
/// when nothing is in between, so its tag must be in `ignoreBlockTags` to be seen.
class LineOfSight : public Component {
public:
    // Designer fields: documented in Describe (LineOfSight.cpp).
    float viewAngle = 90;
    float viewRadius = 10;
    float displayResolution = 1;
    std::string targetMeshLayerMask = "Default";
    bool checkBlock = true;
    std::vector<std::string> targetTags;
    std::vector<std::string> ignoreBlockTags;
    Vec4 foundColor{0, 1, 0, 1};
    Vec4 lostColor{1, 0, 0, 1};
    OnObjectCollide onTargetFound;
    OnObjectCollide onTargetLost;

    float ViewAngle() const { return viewAngle; }
    float ViewRadius() const { return viewRadius; }

    /// Adds every target now in view that is not seen yet.
    void GetFoundTargets();
    /// Drops what is gone or out of view, then signals found or lost.
    void CheckIfStillFound();
    /// The horizontal unit vector at `angleInDegrees` (the object's yaw added unless global).
    Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

    /// What the view currently holds, oldest first.
    const std::vector<Ref<SceneObject>>& FoundObjects() const { return foundObjects; }
    /// The object that came into view last (null when none has, or it is gone).
    SceneObject* CollidedObject() const { return collidedObject.Get(); }
    bool TriggeredFound() const { return triggeredFound; }
    bool TriggeredLost() const { return triggeredLost; }
    /// The colour the cone display shows: lostColor from creation, foundColor while it sees.
    const Vec4& DisplayColor() const { return displayColor; }
    const SightDisplayMesh& DisplayMesh() const { return displayMesh; }
    /// The layer mask of the display rays.
    LayerMask CurrMeshLayerIndex() const { return currMeshLayerIndex; }

    static void Describe(TypeBuilder<LineOfSight>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsTick() override;

private:
    Routine SearchCR();
    bool IsVisible(const SceneObject& candidate) const;
    void SignalFound();
    void SignalLost();
    void RebuildDisplay();

    SightDisplayMesh displayMesh;
    LayerMask currMeshLayerIndex = 0;
    bool triggeredFound = false;
    bool triggeredLost = false;
    Ref<SceneObject> collidedObject;
    std::vector<Ref<SceneObject>> foundObjects;
    Vec4 displayColor{1, 0, 0, 1};
    // Reused by every display rebuild.
    std::vector<RaycastCommand> m_rays;
    std::vector<std::optional<RaycastHit>> m_hits;
    RoutineId m_search = 0;
    bool m_reportedNoDisplay = false;
};

}  // namespace ck
