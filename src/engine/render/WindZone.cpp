/*
 * Computes the steady wind a zone gives at a world point and registers the zone's designer fields.
 * WindAt uses the object's transform for direction or centre, and reads nothing but mode, radius
 * and windMain.
 */
#include "casualkit/engine/render/WindZone.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

Vec3 WindZone::WindAt(const Vec3& point) const {
    const Transform& transform = GetTransform();
    // A directional zone ignores both the point and the radius.
    if (mode == WindZoneMode::Directional) {
        return transform.Forward() * windMain;
    }
    const Vec3 away = point - transform.Position();
    const float distance = glm::length(away);
    // Leaves before either division below can be by zero: at the exact centre there is no outward
    // direction, and a radius of 0 has no reach.
    if (radius <= 0 || distance >= radius || distance <= 0) {
        return Vec3(0);
    }
    // Unit direction times a strength that falls linearly: with windMain 4 and radius 20, a point
    // 5 m away gets 4 * (1 - 0.25) = 3 m/s. A negative windMain blows inward.
    return away / distance * (windMain * (1 - distance / radius));
}

void WindZone::Describe(TypeBuilder<WindZone>& type) {
    type.Doc("Wind for swaying things: along the object's forward, or out from it within a radius.");
    type.Field("mode", &WindZone::mode)
        .Doc(
            "Directional: everywhere along the object's forward; Spherical: out from the object. "
            "Default Directional.");
    type.Field("radius", &WindZone::radius)
        .Unit("m")
        .Min(0)
        .Doc("Reach of a spherical zone; the wind fades to nothing there. Default 20.");
    type.Field("windMain", &WindZone::windMain).Unit("m/s").Doc("Strength of the steady wind. Default 1.");
    type.Field("windTurbulence", &WindZone::windTurbulence)
        .Doc("Strength of gusts that change direction. Default 1.");
    type.Field("windPulseMagnitude", &WindZone::windPulseMagnitude)
        .Doc("How much the wind swells and falls. Default 0.5.");
    type.Field("windPulseFrequency", &WindZone::windPulseFrequency)
        .Unit("Hz")
        .Min(0)
        .Doc("How often the wind swells. Default 0.01.");
}

}  // namespace ck
