#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <cstdint>

namespace ck {

/// How a wind zone blows.
enum class WindZoneMode : std::int32_t { Directional = 0, Spherical = 1 };

/// Wind for things that sway (trees, flags, particles): a directional zone blows along its object's
/// forward everywhere; a spherical one blows out from its object, weakening to nothing at `radius`.
/// It pushes no rigid body (GlobalForce does that).
class WindZone : public Component {
public:
    // Designer fields: documented in Describe (WindZone.cpp).
    WindZoneMode mode = WindZoneMode::Directional;
    float radius = 20;
    float windMain = 1;
    float windTurbulence = 1;
    float windPulseMagnitude = 0.5f;
    float windPulseFrequency = 0.01f;

    /// The steady wind at world point `point` (turbulence and pulses left out), in metres a second.
    Vec3 WindAt(const Vec3& point) const;

    static void Describe(TypeBuilder<WindZone>& type);
};

}  // namespace ck
