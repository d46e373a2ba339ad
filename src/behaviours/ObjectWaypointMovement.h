#pragma once

#include "casualkit/behaviours/ObjectMoveBase.h"
#include "casualkit/behaviours/WaypointType.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/tween/Tween.h"

#include <optional>
#include <string>
#include <vector>

namespace ck {

class Transform;

/// Moves the object through a list of waypoints while a game runs, at the x of the speed in force:
/// fixed world points or the positions of other objects (re-read every physics tick). It can loop,
/// raise an event at the last point, face where it heads, speed up in steps (rigid-body mode) and be
/// stepped by designer-wired calls. A waypoint counts as reached within `wayPointChangeSensitivity`.
///
/// An empty followed list, or a followed object that was destroyed, holds the object still; the
/// error naming the object is logged once, not on every tick.
class ObjectWaypointMovement : public ObjectMoveBase {
public:
    // Designer fields: documented in Describe (ObjectWaypointMovement.cpp).
    float speedIncrement = 0;
    float speedIncrementTime = -1;
    float maxSpeedIncrement = 0;
    bool lookAtDirection = false;
    float lookAtTweenTime = 0.2f;
    float moveTweenTime = 0.1f;
    WaypointType waypointType = WaypointType::VectorWaypoint;
    int startIndex = 0;
    bool useRigidbody = false;
    bool useLocal = false;
    bool willLoop = true;
    float wayPointChangeSensitivity = 0.3f;
    Vec3 moveDistance{0};
    std::vector<Vec3> vectorWaypoints;
    std::vector<Vec3> randomVectorPoints;
    std::vector<Ref<Transform>> transformWaypoints;
    ActionList<> onEndReached;
    int currIndex = 0;
    float currSpeedIncrement = 0;

    /// The object's own body in rigid-body mode, found at first activation (null otherwise).
    RigidBody* ObjRigidBody() const { return m_objRigidBody.Get(); }

    /// Appends the point "x y z" to the vector waypoints.
    void AddVectorWaypoint(const std::string& newWaypoint);
    /// Appends an entry of `randomVectorPoints`, each with even chance.
    void AddRandomVectorWaypoint();
    /// Appends the last vector waypoint plus `moveDistance`.
    void AddWaypoint();
    /// Appends the object's world position to the vector waypoints.
    void AddCurrentPositionAsWaypoint();
    /// The waypoint at `targetIndex` in the followed list; the zero vector (and an error) when there
    /// is none there.
    Vec3 GetWaypointInIndex(int targetIndex);
    /// Puts the object at the first vector waypoint (whatever list it follows), if there is one.
    void ResetToFirstWaypoint();
    /// The target index becomes `pointIndex` (brought into the list on the next tick).
    void MoveToIndex(int pointIndex);
    /// Steps the target index by `delta` within the vector waypoints and slides the object there over
    /// `moveTweenTime`.
    void IncrementToIndex(int delta);
    /// Steps the target index by one, back to 0 past the last vector waypoint, and slides there.
    void ToggleIndexAndMoveToIndex();

    /// Activates, then starts the speed steps when both their interval and size are positive.
    void OnGameStart() override;

    static void Describe(TypeBuilder<ObjectWaypointMovement>& type);

protected:
    void OnStart() override;
    void OnPhysicsTick() override;

private:
    Routine SpeedIncrementCR();
    std::size_t FollowedCount() const;
    /// The waypoint the object heads for, after bringing the index into the list.
    std::optional<Vec3> CurrentWaypoint();
    void TweenToVectorWaypoint();
    void ReportMissingWaypoint(const char* what);

    Ref<RigidBody> m_objRigidBody;
    RoutineId m_increment = 0;
    Tween m_lookTween;
    bool m_reportedMissing = false;
};

}  // namespace ck
