#include "casualkit/engine/physics/BoxCollider.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Doc("A box collider, scaled with its object.");
    type.Field("center", &BoxCollider::center).Unit("m").Doc("Centre in the object's space.");
    type.Field("size", &BoxCollider::size).Unit("m").Doc("Edge lengths before scale. Default (1, 1, 1).");
}

}  // namespace ck
