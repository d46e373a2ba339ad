/*
 * Moves an object forward at a constant speed and schedules its removal at creation.
 */
#include "casualkit/mechanics/PropelForward.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void PropelForward::OnCreate() {
    // The delay is handed over once, so changing lifeTime later has no effect here, whereas speed
    // is read again on each tick.
    GetEngine().Destroy(GetObject(), lifeTime);
}

void PropelForward::OnPhysicsTick() {
    Transform& t = GetTransform();
    // At speed 20 and a 0.02 s step this moves 0.4 m.
    t.SetPosition(t.Position() + t.Forward() * speed * Time::FixedDelta());
}

void PropelForward::Describe(TypeBuilder<PropelForward>& type) {
    type.Doc("Flies its object straight along its facing and removes it after its life time.");
    type.Field("speed", &PropelForward::speed).Unit("m/s").Doc("Forward speed. Default 20.");
    type.Field("lifeTime", &PropelForward::lifeTime)
        .Unit("s")
        .Doc("Seconds before the object is removed. Default 60.");
}

}  // namespace ck
