/*
 * Describes the box collider to the type system as a Collider with two more fields; the defaults
 * quoted in its help text are the initialisers in BoxCollider.h.
 */
#include "casualkit/engine/physics/BoxCollider.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Doc("A box collider, scaled with its object.");
    type.Field("center", &BoxCollider::center)
        .Unit("m")
        .Doc("Centre of the box in the object's space. Default (0, 0, 0).");
    type.Field("size", &BoxCollider::size)
        .Unit("m")
        .Doc("Edge lengths of the box in the object's space, before scale. Default (1, 1, 1).");
}

}  // namespace ck
