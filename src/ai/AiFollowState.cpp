/*
 * Steers an agent one frame at a time: OnStateUpdate picks a target, casts the feelers, handles
 * arrival and passes a direction and a position to the caller's setter. followTarget,
 * currWaypointIndex and isWaypoint carry the route between frames, while currAvoidState and
 * m_avoid carry a sidestep that AvoidCR ends after a delay. The waypoint lists stay with the
 * coordinator and are looked up afresh at each use. OnCreate has to run before the first update,
 * since it fills the feeler directions.
 */
#include "casualkit/ai/AiFollowState.h"

#include "casualkit/ai/AiController.h"
#include "casualkit/ai/AiGlobalController.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/Physics.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

namespace ck {

void AiFollowState::OnCreate() {
    // The base call fills globalController, which the waypoint lookup below reads.
    AiFSMState::OnCreate();
    isWaypoint = useWaypoint;
    currWaypointIndex = targetStartWaypointIndex;
    if (const AiGlobalController* coordinator = globalController.Get();
        coordinator != nullptr && useWaypoint) {
        if (const std::vector<Ref<Transform>>* set = coordinator->FindWaypointSet(targetWaypointSet)) {
            // An out-of-range start index is kept but leaves followTarget as it was; the check
            // also keeps a negative index from becoming a huge size_t.
            if (currWaypointIndex >= 0 && currWaypointIndex < static_cast<int>(set->size())) {
                followTarget = (*set)[static_cast<std::size_t>(currWaypointIndex)];
            }
        }
    }
    const Transform& transform = GetTransform();
    leftDetection = transform.Forward() - transform.Right();
    rightDetection = transform.Forward() + transform.Right();
}

void AiFollowState::OnEnable() {
    // A nonzero id whose routine has stopped would block CheckObstacles from starting another
    // sidestep and leave the agent steering aside, so both fields are reset together. A routine
    // still running is left to finish.
    if (m_avoid != 0 && !GetEngine().Routines().IsRunning(m_avoid)) {
        m_avoid = 0;
        currAvoidState = AiAvoidState::None;
    }
}

const std::vector<Ref<Transform>>* AiFollowState::Waypoints(const char* forWhat) const {
    const AiGlobalController* coordinator = globalController.Get();
    const std::vector<Ref<Transform>>* set =
        coordinator != nullptr ? coordinator->FindWaypointSet(targetWaypointSet) : nullptr;
    // An empty set counts as missing, so a caller that gets a non-null list can take element 0.
    if (set == nullptr || set->empty()) {
        Log::Error("AIFollow: {0} has no waypoint set {1} to {2}", Name(), targetWaypointSet, forWhat);
        return nullptr;
    }
    return set;
}

void AiFollowState::OnStateUpdate(Transform* target, const PositionSetter& newPosition) {
    if (target == nullptr) {
        // Losing the target switches to waypoint mode, and this method does not switch back: a
        // target sensed later is not taken up until isWaypoint is cleared, as OnStateEnter(false)
        // does. followTarget keeps its last value until a waypoint is chosen.
        isWaypoint = true;
    } else if (!isWaypoint) {
        followTarget = target;
    }
    const Vec3 position = GetTransform().Position();
    CheckObstacles(position);
    const Transform* following = followTarget.Get();
    if (following == nullptr) {
        return;
    }
    if (glm::distance(following->Position(), position) <= overlapOffset) {
        onFollowReached.Invoke();
        // Both flags are needed: isWaypoint also becomes true when the target is lost on an agent
        // that has useWaypoint off.
        if (isWaypoint && useWaypoint) {
            AdvanceWaypoint();
        }
        // The actions and the advance may have replaced or destroyed the target, so the earlier
        // pointer is not reused.
        following = followTarget.Get();
        if (following == nullptr) {
            return;
        }
    }
    Vec3 direction{0};
    switch (currAvoidState) {
        case AiAvoidState::None:
            direction = following->Position() - position;
            break;
        case AiAvoidState::Left:
            // Steers along the feeler opposite to the one that hit.
            direction = rightDetection;
            break;
        case AiAvoidState::Right:
            direction = leftDetection;
            break;
    }
    const AiController* controller = aiController.Get();
    // newPosition has to hold a callable, as calling an empty std::function throws. Without a
    // controller the position handed over is the current one.
    newPosition(direction, position + (controller != nullptr ? controller->GetMoveSpeed() : Vec3(0)));
}

void AiFollowState::CheckObstacles(const Vec3& position) {
    // Left first: when both feelers touch in one check, the left one wins.
    for (const auto& [feeler, side] :
         {std::pair{leftDetection, AiAvoidState::Left}, std::pair{rightDetection, AiAvoidState::Right}}) {
        const std::optional<RaycastHit> hit = Physics::Raycast(position, feeler, obstacleDetectionDistance);
        // m_avoid admits one sidestep at a time: hits during it neither restart its timer nor
        // change its side.
        if (hit && hit->collider->GetObject().CompareTag(obstacleTag) && m_avoid == 0) {
            currAvoidState = side;
            m_avoid = StartRoutine(AvoidCR());
        }
    }
}

Routine AiFollowState::AvoidCR() {
    co_await WaitForSeconds{obstacleAvoidTime};
    currAvoidState = AiAvoidState::None;
    m_avoid = 0;
}

void AiFollowState::AdvanceWaypoint() {
    ++currWaypointIndex;
    const std::vector<Ref<Transform>>* set = Waypoints("advance along");
    if (set == nullptr) {
        return;
    }
    // Wraps to the start: in a set of 3, reaching waypoint 2 makes the index 3, which becomes 0.
    if (currWaypointIndex >= static_cast<int>(set->size()) || currWaypointIndex < 0) {
        currWaypointIndex = 0;
    }
    followTarget = (*set)[static_cast<std::size_t>(currWaypointIndex)];
}

int AiFollowState::ClosestWaypoint() const {
    const AiGlobalController* coordinator = globalController.Get();
    const std::vector<Ref<Transform>>* set =
        coordinator != nullptr ? coordinator->FindWaypointSet(targetWaypointSet) : nullptr;
    if (set == nullptr || set->empty()) {
        return 0;
    }
    const Vec3 position = GetTransform().Position();
    // A destroyed waypoint is never the closest.
    const auto distanceTo = [&](int index) {
        const Transform* waypoint = (*set)[static_cast<std::size_t>(index)].Get();
        return waypoint != nullptr ? glm::distance(waypoint->Position(), position)
                                   : std::numeric_limits<float>::infinity();
    };
    // The search compares waypoint 0 with those from the current index on and skips the ones
    // between. With distances 5, 1, 4, 6 and current index 2 it returns 2, because 4 beats 5 and
    // waypoint 1 is not looked at. Ties keep the lower index.
    int best = 0;
    for (int index = std::max(currWaypointIndex, 0); index < static_cast<int>(set->size()); ++index) {
        if (distanceTo(index) < distanceTo(best)) {
            best = index;
        }
    }
    return best;
}

void AiFollowState::GetNewWaypoint(int waypointIndexOffset) {
    if (!useWaypoint) {
        Log::Error("AIFollow: Waypoint use is disabled! Switching to idle");
        if (AiController* controller = aiController.Get(); controller != nullptr && !controller->isLocked) {
            controller->currState = AiState::Idle;
        }
        return;
    }
    const std::vector<Ref<Transform>>* set = Waypoints("choose from");
    if (set == nullptr) {
        return;
    }
    int index = ClosestWaypoint() + waypointIndexOffset;
    // An index outside the set becomes 0 rather than wrapping by the remainder: closest 2 plus
    // offset 3 in a set of 4 gives 5, hence 0, not 1.
    if (index >= static_cast<int>(set->size()) || index < 0) {
        index = 0;
    }
    currWaypointIndex = index;
    followTarget = (*set)[static_cast<std::size_t>(index)];
}

void AiFollowState::Describe(TypeBuilder<AiFollowState>& type) {
    type.Base<AiFSMState>();
    type.Doc(
        "An AI agent's follow behaviour: toward the sensed target or along waypoints, around obstacles.");
    type.Field("overlapOffset", &AiFollowState::overlapOffset)
        .Min(0)
        .Doc("Distance at which the followed target or waypoint counts as reached. Default 2.");
    type.Field("useWaypoint", &AiFollowState::useWaypoint)
        .Doc("Follows the coordinator's waypoints while nothing is sensed. Default off.");
    type.Field("resetWaypointIndexOnEndReached", &AiFollowState::resetWaypointIndexOnEndReached)
        .Doc("Kept for designers; nothing reads it. Default off.");
    type.Field("targetWaypointSet", &AiFollowState::targetWaypointSet)
        .Min(0)
        .Doc("Which of the coordinator's waypoint sets is followed (from 0). Default 0.");
    type.Field("targetStartWaypointIndex", &AiFollowState::targetStartWaypointIndex)
        .Min(0)
        .Doc("The first waypoint headed for. Default 0.");
    type.Field("obstacleDetectionDistance", &AiFollowState::obstacleDetectionDistance)
        .Min(0)
        .Doc("Length of the two feeler rays. Default 2.");
    type.Field("obstacleAvoidTime", &AiFollowState::obstacleAvoidTime)
        .Unit("s")
        .Min(0)
        .Doc("How long a sidestep lasts. Default 0.5.");
    type.Field("obstacleTag", &AiFollowState::obstacleTag)
        .Doc("Tag of the objects sidestepped. Default \"Obstacle\".");
    type.Field("onFollowReached", &AiFollowState::onFollowReached)
        .Doc("Runs on every frame in which the followed target or waypoint is within reach.");
    type.Operation("GetNewWaypoint", &AiFollowState::GetNewWaypoint,
                   "Heads for the waypoint this many after the closest one.");
}

}  // namespace ck
