/*
 * Keeps a particle wind zone in line with the current force and gives tagged bodies a push as they
 * enter the trigger. Creation and value changes both run the base class's step first, then
 * UpdateWindZone reads currForce and maxForce.
 */
#include "casualkit/mechanics/Wind.h"

#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/render/WindZone.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {

void Wind::OnCreate() {
    GlobalForce::OnCreate();
    UpdateWindZone();
}

void Wind::OnValueChanged() {
    GlobalForce::OnValueChanged();
    UpdateWindZone();
}

void Wind::UpdateWindZone() {
    WindZone* zone = windZone.Get();
    if (zone == nullptr) {
        return;
    }
    zone->GetTransform().SetLocalEulerAngles(MathUtility::MakeDirectionFromMove(currForce));
    const float top = glm::length(maxForce);
    // The length is a divisor below, so a zero maxForce stops here with the strength unchanged;
    // the direction has been set already.
    if (top <= 0) {
        Log::Error("Wind on {0}: maxForce is zero; the wind zone's strength stays at {1}", GetObject().Path(),
                   zone->windMain);
        return;
    }
    // With currForce (3, 0, 4), a maxForce of length 10 and maxParticleIntensity 20 this is 5 / 10
    // * 20 = 10.
    zone->windMain = glm::length(currForce) / top * maxParticleIntensity;
}

void Wind::OnTriggerEnter(Collider& other) {
    // The tag must equal one of targetTags in full; a collider without a rigid body gets no push.
    if (!isLocalized ||
        std::find(targetTags.begin(), targetTags.end(), other.GetObject().Tag()) == targetTags.end()) {
        return;
    }
    if (RigidBody* body = other.AttachedRigidBody()) {
        body->AddForce(currForce, ForceMode::Force);
    }
}

void Wind::Describe(TypeBuilder<Wind>& type) {
    type.Base<GlobalForce>();
    type.Doc(
        "A global force that turns a particle wind zone with it and, when localized, gusts through its "
        "trigger.");
    type.Field("windZone", &Wind::windZone).Doc("The particles' wind zone, turned along the force.");
    type.Field("maxParticleIntensity", &Wind::maxParticleIntensity)
        .Doc("Wind-zone strength at the largest force. Default 20.");
}

}  // namespace ck
