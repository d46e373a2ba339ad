#pragma once

#include "casualkit/control/InputExecute.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

class RigidBody;

/// A belt that carries the bodies touching it: every physics tick each body on it is moved
/// kinematically by the belt velocity × the step; a body leaving it gets a bounce force.
///
/// | moment                 | effect                                                           |
/// |------------------------|------------------------------------------------------------------|
/// | created                | currSpeed = speed, onSpeedChanged(currSpeed)                      |
/// | contact enter, body    | the body is listed (once per contact: two colliders, two entries) |
/// | contact exit, body     | exitBounceForce (force mode), one entry of the body removed       |
/// | game end (stopOnGameEnd) | currSpeed = 0, onSpeedChanged(0)                                |
/// | IncrementSpeedX/Y/Z    | one axis += delta, capped above by maxSpeed, onSpeedChanged       |
class ConveyorBelt : public Component {
public:
    // Designer fields: documented in Describe (ConveyorBelt.cpp).
    Vec3 speed{0};
    Vec3 maxSpeed{0};
    Vec3 exitBounceForce{0, 200, 200};
    bool stopOnGameEnd = true;
    InputExecuteVector3 onSpeedChanged;
    Vec3 currSpeed{0};
    std::vector<Ref<RigidBody>> conveyedObjects;

    void IncrementSpeedX(float xDelta) { Increment(0, xDelta); }
    void IncrementSpeedY(float yDelta) { Increment(1, yDelta); }
    void IncrementSpeedZ(float zDelta) { Increment(2, zDelta); }

    static void Describe(TypeBuilder<ConveyorBelt>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsTick() override;
    void OnContactEnter(const Collision& collision) override;
    void OnContactExit(const Collision& collision) override;

private:
    void Increment(int axis, float delta);
    void OnGameEnd(bool isWin);

    ScopedConnection m_gameEnd;  // while enabled, with stopOnGameEnd
};

}  // namespace ck
