#include "casualkit/behaviours/ObjectMoveLoop.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/platform/Log.h"

namespace ck {

void ObjectMoveLoop::OnStart() {
    ObjectMoveBase::OnStart();
    startPos = GetTransform().Position();
    endPos = startPos + moveDistance;
    StartLoop();
}

void ObjectMoveLoop::OnEnable() {
    ObjectMoveBase::OnEnable();
    // Enabled again after a pause: carry on towards the same end. The first run waits for OnStart,
    // which sets the ends.
    if (HasStarted()) {
        StartLoop();
    }
}

void ObjectMoveLoop::OnDisable() {
    ObjectMoveBase::OnDisable();
    // Disabling the component alone keeps its routines, so the loop and its leg are stopped here.
    StopRoutine(m_loop);
    m_loop = 0;
    m_leg.Kill();
}

void ObjectMoveLoop::StartLoop() {
    StopRoutine(m_loop);
    m_loop = StartRoutine(LoopCR());
}

Routine ObjectMoveLoop::LoopCR() {
    for (;;) {
        // Written so that a NaN speed is refused too: the leg's duration must be finite and positive.
        if (!(currMoveSpeed.x > 0)) {
            Log::Error("ObjectMoveLoop: {0} cannot loop at an x speed of {1}; the x speed must be above 0",
                       Name(), currMoveSpeed.x);
            co_await WaitUntil{[this] { return currMoveSpeed.x > 0; }};
            continue;
        }
        const Vec3 target = isPong ? startPos : endPos;
        const float duration = glm::distance(GetTransform().Position(), target) / currMoveSpeed.x;
        m_leg = tween::Move(GetTransform(), target, duration).SetEase(transitionType);
        co_await WaitForSeconds{duration};
        isPong = !isPong;
    }
}

void ObjectMoveLoop::Describe(TypeBuilder<ObjectMoveLoop>& type) {
    type.Base<ObjectMoveBase>();
    type.Doc(
        "Moves the object back and forth between where it starts and moveDistance from there, at the "
        "x speed in force.");
    type.Field("moveDistance", &ObjectMoveLoop::moveDistance)
        .Unit("units")
        .Doc("From the start position to the far end of the loop, world units.");
    type.Field("transitionType", &ObjectMoveLoop::transitionType).Doc("Easing of each leg. Default Linear.");
    type.Field("isPong", &ObjectMoveLoop::isPong)
        .Doc("Which way the loop heads: off towards the far end (the default), on back to the start.");
    type.Field("startPos", &ObjectMoveLoop::startPos)
        .Doc("The start end of the loop; set when it first runs.");
    type.Field("endPos", &ObjectMoveLoop::endPos).Doc("The far end of the loop; set when it first runs.");
}

}  // namespace ck
