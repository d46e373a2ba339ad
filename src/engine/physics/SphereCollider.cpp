/*
 * Describes the sphere's two fields on top of those Collider declares. Both are in the object's
 * space before scale; LocalBounds takes the absolute value of a radius set negative by code.
 */
#include "casualkit/engine/physics/SphereCollider.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Doc("A sphere collider; its radius scales with the object's largest scale axis.");
    type.Field("center", &SphereCollider::center)
        .Unit("m")
        .Doc("Centre of the sphere in the object's space. Default (0, 0, 0).");
    type.Field("radius", &SphereCollider::radius)
        .Unit("m")
        .Min(0)
        .Doc("Radius in metres before scale. Default 0.5.");
}

}  // namespace ck
