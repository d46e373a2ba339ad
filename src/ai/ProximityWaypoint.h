#pragma once

#include "casualkit/behaviours/ObjectMoveBase.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

/// A simple waypoint mover: while a game runs it slides `objToMove` straight toward the last
/// waypoint volume (a trigger tagged "Waypoint") its trigger touched, at the height it had when made,
/// by the x of the speed in force, without turning or overshooting.
class ProximityWaypoint : public ObjectMoveBase {
public:
    // Designer fields: documented in Describe (ProximityWaypoint.cpp).
    Ref<Transform> objToMove;
    Ref<Transform> nextWaypoint;

    /// The height kept while moving.
    float LockHeight() const { return lockHeight; }

    static void Describe(TypeBuilder<ProximityWaypoint>& type);

protected:
    void OnCreate() override;
    void OnPhysicsTick() override;
    void OnTriggerEnter(Collider& other) override;

private:
    float lockHeight = 0;
};

}  // namespace ck
