/*
 * Steers one object along a list of points, a physics tick at a time. currIndex is the shared
 * state: the tick advances it, the designer-wired calls set it, and CurrentWaypoint brings it into
 * range before turning it into a position. waypointType picks the list that the tick follows,
 * while the adding, resetting and sliding calls work on vectorWaypoints alone. OnStart must run
 * before the first tick, since it sets the starting index and looks up the rigid body. OnGameStart
 * launches the routine that raises currSpeedIncrement, which only the rigid-body branch of the
 * tick adds to the speed.
 */
#include "casualkit/behaviours/ObjectWaypointMovement.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {

void ObjectWaypointMovement::OnStart() {
    ObjectMoveBase::OnStart();
    // Whatever currIndex held before is replaced here, so startIndex alone decides the first
    // heading.
    currIndex = startIndex;
    if (!useRigidbody) {
        return;
    }
    // The body is looked up only here and only in rigid-body mode. If useRigidbody is switched on
    // later, the reference stays empty and the tick moves nothing.
    m_objRigidBody = GetComponent<RigidBody>();
    const int heading = currIndex;
    // CurrentWaypoint reads currIndex, so the index is set to 0 for this one call to get the first
    // point of whichever list is followed. The saved heading goes back afterwards: with startIndex
    // 2 the object is placed on point 0 and then heads for point 2.
    currIndex = 0;
    if (const std::optional<Vec3> first = CurrentWaypoint()) {
        GetTransform().SetPosition(*first);
    }
    currIndex = heading;
}

void ObjectWaypointMovement::OnGameStart() {
    ObjectMoveBase::OnGameStart();
    // Both values must be positive. The default interval of -1 therefore leaves the routine
    // unstarted, even with a speedIncrement set.
    if (speedIncrementTime > 0 && speedIncrement > 0) {
        // A game started again while the steps run keeps one routine, not two.
        StopRoutine(m_increment);
        m_increment = StartRoutine(SpeedIncrementCR());
    }
}

// Waits first and adds afterwards, so the opening interval runs at the plain speed. With a step of
// 2 and a cap of 5 the added speed goes 2, 4, then 6 cut to 5, and the routine ends. With the
// default cap of 0 the first step is cut straight back to 0.
Routine ObjectWaypointMovement::SpeedIncrementCR() {
    for (;;) {
        co_await WaitForSeconds{speedIncrementTime};
        currSpeedIncrement += speedIncrement;
        if (currSpeedIncrement > maxSpeedIncrement) {
            currSpeedIncrement = maxSpeedIncrement;
            // The routine is about to end by itself, so its id is cleared and a later OnGameStart
            // does not hand StopRoutine the id of a finished routine.
            m_increment = 0;
            co_return;
        }
    }
}

// Makes the same choice of list as CurrentWaypoint and GetWaypointInIndex. The three must agree,
// because those two use this count as the bound for their indexing.
std::size_t ObjectWaypointMovement::FollowedCount() const {
    return waypointType == WaypointType::VectorWaypoint ? vectorWaypoints.size() : transformWaypoints.size();
}

// Returns nothing when the list is empty or the target object is gone, and callers then leave the
// object where it is. It also writes the corrected index back to currIndex, so it is not a plain
// read.
std::optional<Vec3> ObjectWaypointMovement::CurrentWaypoint() {
    const auto count = static_cast<int>(FollowedCount());
    if (count == 0) {
        ReportMissingWaypoint("has no waypoints to follow");
        return std::nullopt;
    }
    // The empty list has to be ruled out first, since std::clamp is undefined when its upper
    // bound, here count - 1, is below the lower one. With four points an index of 9 becomes 3 and
    // an index of -2 becomes 0.
    currIndex = std::clamp(currIndex, 0, count - 1);
    const auto index = static_cast<std::size_t>(currIndex);
    if (waypointType == WaypointType::VectorWaypoint) {
        return vectorWaypoints[index];
    }
    const Transform* target = transformWaypoints[index].Get();
    if (target == nullptr) {
        ReportMissingWaypoint("heads for a waypoint object that no longer exists");
        return std::nullopt;
    }
    return target->Position();
}

// One flag covers both messages and nothing resets it, so after an empty list has been reported, a
// destroyed target on the same mover is not logged.
void ObjectWaypointMovement::ReportMissingWaypoint(const char* what) {
    // Once per mover: the tick would repeat it fifty times a second.
    if (!m_reportedMissing) {
        m_reportedMissing = true;
        Log::Error("ObjectWaypointMovement: {0} {1}", Name(), what);
    }
}

void ObjectWaypointMovement::OnPhysicsTick() {
    // The test looks at the base speed alone: with an x of 0 the object stays put even when
    // currSpeedIncrement is above 0.
    if (!isGameActive || currMoveSpeed.x == 0) {
        return;
    }
    const std::optional<Vec3> waypoint = CurrentWaypoint();
    if (!waypoint) {
        return;
    }
    Transform& transform = GetTransform();
    const Vec3 position = transform.Position();
    const float dt = Time::Delta();
    if (useRigidbody) {
        // The body gets there in the coming step, so the reach test below reads the current position.
        if (RigidBody* body = m_objRigidBody.Get()) {
            // Direction times speed times tick length gives the step: a speed of 5 with 1 added
            // and a tick of 0.02 s asks for 0.12 units. The step is not shortened near the
            // waypoint, so arrival depends on wayPointChangeSensitivity being wide enough to catch
            // it.
            body->MovePosition(position + math::Normalized(*waypoint - position) *
                                              (currMoveSpeed.x + currSpeedIncrement) * dt);
        }
    } else {
        transform.SetPosition(math::MoveTowards(position, *waypoint, currMoveSpeed.x * dt));
    }
    if (lookAtDirection && !m_lookTween.IsActive()) {
        // One turn at a time, each aimed afresh when the last one ends: a turn started on every tick
        // would be replaced before it ever moved.
        m_lookTween = tween::LookAt(transform, *waypoint, lookAtTweenTime);
    }
    // The waypoint was read before the index changes, so the move, the turn and this test all use
    // the same target within a tick. The next target is first used on the following tick.
    if (glm::distance(transform.Position(), *waypoint) <= wayPointChangeSensitivity) {
        ++currIndex;
        // With three points, reaching the last one makes the index 3. Looping sets it to 0.
        // Otherwise it stays 3, the next tick clamps it to 2, finds the object still in reach and
        // invokes the event again. If a fourth point is appended in the meantime, index 3 is valid
        // and the object moves on to it.
        if (currIndex >= static_cast<int>(FollowedCount())) {
            if (willLoop) {
                currIndex = 0;
            } else {
                onEndReached.Invoke();
            }
        }
    }
}

void ObjectWaypointMovement::AddVectorWaypoint(const std::string& newWaypoint) {
    vectorWaypoints.push_back(GameUtilities::StringToVector3(newWaypoint));
}

// Copies a point from the pool and leaves the pool as it is, so the same point can be added more
// than once.
void ObjectWaypointMovement::AddRandomVectorWaypoint() {
    if (randomVectorPoints.empty()) {
        Log::Error("ObjectWaypointMovement: {0} has no random points to add from", Name());
        return;
    }
    const int pick = Random::Range(0, static_cast<int>(randomVectorPoints.size()));
    vectorWaypoints.push_back(randomVectorPoints[static_cast<std::size_t>(pick)]);
}

// Builds on the last point, so repeated calls lay out an even line: from (0, 0, 4) with a
// moveDistance of (0, 0, 2) they add (0, 0, 6), then (0, 0, 8). An empty list has no point to
// build on and is refused.
void ObjectWaypointMovement::AddWaypoint() {
    if (vectorWaypoints.empty()) {
        Log::Error("ObjectWaypointMovement: {0} has no vector waypoint to add a step to", Name());
        return;
    }
    vectorWaypoints.push_back(vectorWaypoints.back() + moveDistance);
}

void ObjectWaypointMovement::AddCurrentPositionAsWaypoint() {
    vectorWaypoints.push_back(GetTransform().Position());
}

// Leaves currIndex alone and rejects a bad index instead of clamping it. The zero vector it
// returns then can also be a real waypoint, so the result alone does not tell failure from
// success.
Vec3 ObjectWaypointMovement::GetWaypointInIndex(int targetIndex) {
    const auto count = static_cast<int>(FollowedCount());
    if (targetIndex < 0 || targetIndex >= count) {
        Log::Error("ObjectWaypointMovement: {0} has no waypoint {1}", Name(), targetIndex);
        return Vec3(0);
    }
    const auto index = static_cast<std::size_t>(targetIndex);
    if (waypointType == WaypointType::VectorWaypoint) {
        return vectorWaypoints[index];
    }
    if (const Transform* target = transformWaypoints[index].Get()) {
        return target->Position();
    }
    Log::Error("ObjectWaypointMovement: {0} has no waypoint {1}", Name(), targetIndex);
    return Vec3(0);
}

// Only the position changes. currIndex is kept, so during a game the object sets off again for the
// waypoint it was already heading for.
void ObjectWaypointMovement::ResetToFirstWaypoint() {
    if (!vectorWaypoints.empty()) {
        GetTransform().SetPosition(vectorWaypoints.front());
    }
}

// Stores the number unchecked, so currIndex can be negative or past the end until the next user of
// it corrects it.
void ObjectWaypointMovement::MoveToIndex(int pointIndex) {
    currIndex = pointIndex;
}

void ObjectWaypointMovement::IncrementToIndex(int delta) {
    if (vectorWaypoints.empty()) {
        Log::Error("ObjectWaypointMovement: {0} has no vector waypoint to step to", Name());
        return;
    }
    // Stops at the ends and does not wrap: with four points and index 2, a delta of 5 gives 3 and
    // a delta of -9 gives 0.
    currIndex = std::clamp(currIndex + delta, 0, static_cast<int>(vectorWaypoints.size()) - 1);
    TweenToVectorWaypoint();
}

void ObjectWaypointMovement::ToggleIndexAndMoveToIndex() {
    if (vectorWaypoints.empty()) {
        Log::Error("ObjectWaypointMovement: {0} has no vector waypoint to step to", Name());
        return;
    }
    ++currIndex;
    // The index can be negative here after MoveToIndex: -5 steps to -4 and is then set to 0. It
    // can also be too large when the followed transform list is longer than the vector list.
    if (currIndex >= static_cast<int>(vectorWaypoints.size()) || currIndex < 0) {
        currIndex = 0;
    }
    TweenToVectorWaypoint();
}

// Indexes without a check, so callers must first make sure that vectorWaypoints is not empty and
// that currIndex lies inside it. With useLocal the same stored numbers are taken as coordinates
// relative to the parent.
void ObjectWaypointMovement::TweenToVectorWaypoint() {
    const Vec3& target = vectorWaypoints[static_cast<std::size_t>(currIndex)];
    if (useLocal) {
        tween::LocalMove(GetTransform(), target, moveTweenTime);
    } else {
        tween::Move(GetTransform(), target, moveTweenTime);
    }
}

// currIndex and currSpeedIncrement are registered along with the settings although the mover
// changes them while it runs.
void ObjectWaypointMovement::Describe(TypeBuilder<ObjectWaypointMovement>& type) {
    type.Base<ObjectMoveBase>();
    type.Doc(
        "Moves the object through a list of waypoints at the x of the speed in force while a game runs.");
    type.Field("speedIncrement", &ObjectWaypointMovement::speedIncrement)
        .Unit("units/s")
        .Doc("Speed added at each step of the automatic increase (rigid-body mode only).");
    type.Field("speedIncrementTime", &ObjectWaypointMovement::speedIncrementTime)
        .Unit("s")
        .Doc(
            "Seconds between two speed steps from the start of a game; not positive turns them off. Default "
            "-1.");
    type.Field("maxSpeedIncrement", &ObjectWaypointMovement::maxSpeedIncrement)
        .Unit("units/s")
        .Doc("Cap of the added speed; reaching it ends the steps.");
    type.Field("lookAtDirection", &ObjectWaypointMovement::lookAtDirection)
        .Doc("Turns the object to face the waypoint it heads for. Default off.");
    type.Field("lookAtTweenTime", &ObjectWaypointMovement::lookAtTweenTime)
        .Unit("s")
        .Min(0)
        .Doc("Duration of each facing turn; the next turn is aimed when one ends. Default 0.2.");
    type.Field("moveTweenTime", &ObjectWaypointMovement::moveTweenTime)
        .Unit("s")
        .Min(0)
        .Doc("Duration of the slides of IncrementToIndex and ToggleIndexAndMoveToIndex. Default 0.1.");
    type.Field("waypointType", &ObjectWaypointMovement::waypointType)
        .Doc(
            "Which list is followed: VectorWaypoint (fixed points) or TransformWaypoint (objects). Default "
            "VectorWaypoint.");
    type.Field("startIndex", &ObjectWaypointMovement::startIndex)
        .Min(0)
        .Doc("Waypoint headed for first. Default 0.");
    type.Field("useRigidbody", &ObjectWaypointMovement::useRigidbody)
        .Doc(
            "Moves the object's rigid body (with the speed steps) instead of its transform; the object "
            "starts on the first waypoint. Default off.");
    type.Field("useLocal", &ObjectWaypointMovement::useLocal)
        .Doc(
            "The designer-driven slides move the local position instead of the world position. Default off.");
    type.Field("willLoop", &ObjectWaypointMovement::willLoop)
        .Doc(
            "Starts again at the first waypoint after the last. Off: the object stays at the last one and "
            "onEndReached runs on every physics tick from then on. Default on.");
    type.Field("wayPointChangeSensitivity", &ObjectWaypointMovement::wayPointChangeSensitivity)
        .Min(0)
        .Doc("Distance at which a waypoint counts as reached. Default 0.3.");
    type.Field("moveDistance", &ObjectWaypointMovement::moveDistance)
        .Doc("What AddWaypoint adds to the last vector waypoint.");
    type.Field("vectorWaypoints", &ObjectWaypointMovement::vectorWaypoints).Doc("Fixed world points.");
    type.Field("randomVectorPoints", &ObjectWaypointMovement::randomVectorPoints)
        .Doc("Pool that AddRandomVectorWaypoint picks from.");
    type.Field("transformWaypoints", &ObjectWaypointMovement::transformWaypoints)
        .Doc("Objects whose current positions are followed, read every physics tick.");
    type.Field("onEndReached", &ObjectWaypointMovement::onEndReached)
        .Doc("Runs when the last waypoint is reached without looping (again on every later tick).");
    type.Field("currIndex", &ObjectWaypointMovement::currIndex).Doc("The waypoint headed for now.");
    type.Field("currSpeedIncrement", &ObjectWaypointMovement::currSpeedIncrement)
        .Unit("units/s")
        .Doc("Speed added so far by the steps.");
    type.Operation("AddVectorWaypoint", &ObjectWaypointMovement::AddVectorWaypoint,
                   "Appends the point \"x y z\" to the vector waypoints.");
    type.Operation("AddRandomVectorWaypoint", &ObjectWaypointMovement::AddRandomVectorWaypoint);
    type.Operation("AddWaypoint", &ObjectWaypointMovement::AddWaypoint);
    type.Operation("AddCurrentPositionAsWaypoint", &ObjectWaypointMovement::AddCurrentPositionAsWaypoint);
    type.Operation("ResetToFirstWaypoint", &ObjectWaypointMovement::ResetToFirstWaypoint);
    type.Operation("MoveToIndex", &ObjectWaypointMovement::MoveToIndex);
    type.Operation("IncrementToIndex", &ObjectWaypointMovement::IncrementToIndex);
    type.Operation("ToggleIndexAndMoveToIndex", &ObjectWaypointMovement::ToggleIndexAndMoveToIndex);
}

}  // namespace ck
