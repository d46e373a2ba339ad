#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/mechanics/GlobalForce.h"

namespace ck {

class WindZone;

/// A global force that also drives a wind zone for particles (turned along the force, strength
/// |currForce| / |maxForce| × maxParticleIntensity) and, when localized, pushes the bodies of
/// `targetTags` entering its trigger once with currForce (force mode).
class Wind : public GlobalForce {
public:
    // Designer fields: documented in Describe (Wind.cpp).
    Ref<WindZone> windZone;
    float maxParticleIntensity = 20;

    void OnValueChanged() override;

    static void Describe(TypeBuilder<Wind>& type);

protected:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void UpdateWindZone();
};

}  // namespace ck
