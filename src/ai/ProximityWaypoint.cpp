/*
 * Moves one object toward a goal that trigger contacts replace. Creation records the height, a
 * touch only stores the new goal, and the physics tick does the moving.
 */
#include "casualkit/ai/ProximityWaypoint.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

namespace ck {

void ProximityWaypoint::OnCreate() {
    // The base class's own setup has to run too, since this override replaces it.
    ObjectMoveBase::OnCreate();
    if (const Transform* moved = objToMove.Get()) {
        lockHeight = moved->Position().y;
    } else {
        Log::Error("ProximityWaypoint: {0} has no objToMove", Name());
    }
}

void ProximityWaypoint::OnTriggerEnter(Collider& other) {
    if (other.GetObject().CompareTag("Waypoint")) {
        nextWaypoint = other.GetTransform();
    }
}

void ProximityWaypoint::OnPhysicsTick() {
    Transform* moved = objToMove.Get();
    const Transform* goal = nextWaypoint.Get();
    if (!isGameActive || moved == nullptr || goal == nullptr) {
        return;
    }
    const Vec3 point = goal->Position();
    // The goal's own height is ignored in favour of lockHeight. At a speed of 3 and a tick of 0.02
    // s the step is 0.06 units, cut short when the goal is nearer.
    moved->SetPosition(math::MoveTowards(moved->Position(), {point.x, lockHeight, point.z},
                                         currMoveSpeed.x * Time::Delta()));
}

void ProximityWaypoint::Describe(TypeBuilder<ProximityWaypoint>& type) {
    type.Base<ObjectMoveBase>();
    type.Doc("Slides an object toward the last waypoint volume it touched, at a fixed height.");
    type.Field("objToMove", &ProximityWaypoint::objToMove).Doc("The object moved (its height is kept).");
    type.Field("nextWaypoint", &ProximityWaypoint::nextWaypoint)
        .Doc("The goal until a trigger tagged Waypoint is touched; each touch replaces it.");
}

}  // namespace ck
