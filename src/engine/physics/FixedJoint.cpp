/*
 * Describes the fixed joint to the type system; it adds no fields to Joint's.
 */
#include "casualkit/engine/physics/FixedJoint.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void FixedJoint::Describe(TypeBuilder<FixedJoint>& type) {
    type.Base<Joint>().Doc("Locks the body to the connected body, or to the world, as placed when built.");
}

}  // namespace ck
