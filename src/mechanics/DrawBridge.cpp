/*
 * Turns the object about X by starting a tween, and tells the angle events where a relative turn
 * is heading. RotateXDelta passes the lock, then the range check, then TurnTo, and offers the aim
 * to the events last; RotateToX goes straight to TurnTo. Angles and TurnTo both follow useLocal,
 * so the angles read and the angles tweened stay in one space.
 */
#include "casualkit/mechanics/DrawBridge.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/platform/Log.h"

namespace ck {

void DrawBridge::RotateXDelta(float xDelta) {
    if (isLocked) {
        return;
    }
    // Starts from the angles at this moment, so a call during a turn adds to the pose reached so
    // far, not to the earlier aim: a turn from 10 to 40 caught at 20 and given +30 aims at 50.
    m_currRot = Angles();
    m_currRot.x += xDelta;
    // Both bounds are allowed aims. The sum is not wrapped: 350 plus 20 is tested as 370, not as
    // 10. m_currRot keeps a refused aim too.
    if (m_currRot.x > maxRotation.x || m_currRot.x < minRotation.x) {
        return;
    }
    TurnTo(m_currRot);
    // The events run as the turn is started, not when the bridge arrives.
    for (DrawBridgeEvent& event : events) {
        event.DoEvent(m_currRot);
    }
}

void DrawBridge::RotateToX(float newX) {
    TurnTo({newX, 0, 0});
}

void DrawBridge::PrintEuler() {
    const Vec3 angles = Angles();
    Log::Error("DrawBridge on {0}: angles ({1}, {2}, {3})", GetObject().Path(), angles.x, angles.y, angles.z);
}

Vec3 DrawBridge::Angles() const {
    const Transform& transform = GetTransform();
    return useLocal ? transform.LocalEulerAngles() : transform.EulerAngles();
}

void DrawBridge::TurnTo(const Vec3& angles) {
    // Two turns at once would pull the bridge both ways: the newer one wins.
    m_turn.Kill();
    Transform& transform = GetTransform();
    m_turn = useLocal ? tween::LocalRotate(transform, angles, tweenTime)
                      : tween::Rotate(transform, angles, tweenTime);
}

void DrawBridge::Describe(TypeBuilder<DrawBridge>& type) {
    type.Doc("A bridge turned about its X axis within a range, with events at chosen angles.");
    type.Field("tweenTime", &DrawBridge::tweenTime).Unit("s").Doc("Duration of each turn. Default 1.");
    type.Field("useLocal", &DrawBridge::useLocal)
        .Doc("Turn in local angles instead of world ones. Default false.");
    type.Field("maxRotation", &DrawBridge::maxRotation)
        .Unit("degrees")
        .Doc("Highest X angle a RotateXDelta may aim at (only x is used), in [0, 360).");
    type.Field("minRotation", &DrawBridge::minRotation)
        .Unit("degrees")
        .Doc("Lowest X angle a RotateXDelta may aim at (only x is used), in [0, 360).");
    type.Field("events", &DrawBridge::events).Doc("Angle events, checked against each RotateXDelta's aim.");
    type.Field("isLocked", &DrawBridge::isLocked).Doc("Ignore RotateXDelta. Default false.");
    type.Operation("RotateXDelta", &DrawBridge::RotateXDelta);
    type.Operation("RotateToX", &DrawBridge::RotateToX);
    type.Operation("SetLock", &DrawBridge::SetLock);
    type.Operation("PrintEuler", &DrawBridge::PrintEuler);
}

}  // namespace ck
