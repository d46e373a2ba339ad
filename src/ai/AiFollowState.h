#pragma once

#include "casualkit/ai/AiFSMState.h"
#include "casualkit/ai/AiState.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/scene/Transform.h"

#include <functional>
#include <string>
#include <vector>

namespace ck {

/// The follow behaviour: steers toward the sensed target, or along a waypoint set of the scene's
/// AiGlobalController when nothing is sensed, and sidesteps obstacles that one of two feeler rays
/// sees. The feelers point 45 degrees left and right of the object's forward as it was at creation
/// (world space, fixed afterwards).
///
/// Each frame: pick what to follow, look for obstacles, and (when something is followed) report
/// reaching it within `overlapOffset` (advancing to the next waypoint), then hand the controller a
/// direction and a next position one step along the controller's direction of the frame before.
class AiFollowState : public AiFSMState {
public:
    /// Receives the direction to turn toward and the next position.
    using PositionSetter = std::function<void(const Vec3& direction, const Vec3& position)>;

    // Designer fields: documented in Describe (AiFollowState.cpp).
    float overlapOffset = 2;
    bool useWaypoint = false;
    bool resetWaypointIndexOnEndReached = false;
    int targetWaypointSet = 0;
    int targetStartWaypointIndex = 0;
    float obstacleDetectionDistance = 2;
    float obstacleAvoidTime = 0.5f;
    std::string obstacleTag = "Obstacle";
    ActionList<> onFollowReached;

    // Runtime state.
    Ref<Transform> followTarget;
    int currWaypointIndex = 0;
    bool isWaypoint = false;
    Vec3 leftDetection{0};
    Vec3 rightDetection{0};
    AiAvoidState currAvoidState = AiAvoidState::None;

    using AiFSMState::OnStateEnter;
    using AiFSMState::OnStateUpdate;
    /// Entering Follow: whether waypoints are followed rather than the sensed target.
    void OnStateEnter(bool newUseWaypoint) { isWaypoint = newUseWaypoint; }
    /// One frame of following `target` (null: nothing sensed).
    void OnStateUpdate(Transform* target, const PositionSetter& newPosition);
    /// Heads for the waypoint `waypointIndexOffset` after the closest one (from the current index on).
    void GetNewWaypoint(int waypointIndexOffset);

    static void Describe(TypeBuilder<AiFollowState>& type);

protected:
    void OnCreate() override;
    /// A sidestep cut short by deactivating the object ends with it.
    void OnEnable() override;

private:
    /// The followed waypoint set, or null (with an error naming the object) when there is none.
    const std::vector<Ref<Transform>>* Waypoints(const char* forWhat) const;
    void CheckObstacles(const Vec3& position);
    void AdvanceWaypoint();
    int ClosestWaypoint() const;
    Routine AvoidCR();

    RoutineId m_avoid = 0;
};

}  // namespace ck
