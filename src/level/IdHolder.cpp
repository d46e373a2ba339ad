/*
 * Describes the component that carries an object's id, which IdCollider reads when the object
 * touches a target.
 */
#include "casualkit/level/IdHolder.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void IdHolder::Describe(TypeBuilder<IdHolder>& type) {
    type.Doc("The id of an object that can be delivered to an identity collider.");
    type.Field("objectId", &IdHolder::objectId).Doc("The id, compared exactly and case-sensitively.");
}

}  // namespace ck
