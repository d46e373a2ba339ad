/*
 * Turns the object about an axis through the target's current position, by rotateSpeed times the
 * step in each physics tick. No angle or radius is stored: each tick starts from where the object
 * is now, so a target that moves shifts the centre and can change the distance to it.
 */
#include "casualkit/behaviours/ObjectRotateAround.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void ObjectRotateAround::OnPhysicsTick() {
    const SceneObject* centre = target.Get();
    if (centre == nullptr) {
        return;
    }
    // A zero axis gives the identity turn (math::AngleAxis), so the object stays put.
    GetTransform().RotateAround(centre->GetTransform().Position(), rotateAxis, rotateSpeed * Time::Delta());
}

void ObjectRotateAround::Describe(TypeBuilder<ObjectRotateAround>& type) {
    type.Base<ObjectTool>();
    type.Doc("Orbits a target object about an axis through it, every physics tick, game or no game.");
    type.Field("target", &ObjectRotateAround::target).Doc("The object orbited; without one nothing moves.");
    type.Field("rotateAxis", &ObjectRotateAround::rotateAxis)
        .Doc("World axis of the orbit (its length does not matter; zero means no orbit).");
    // At 5 degrees per second a full circle takes 72 seconds.
    type.Field("rotateSpeed", &ObjectRotateAround::rotateSpeed)
        .Unit("degrees/s")
        .Doc("Orbit rate, degrees per second; negative goes the other way. Default 5.");
}

}  // namespace ck
