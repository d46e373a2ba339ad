/*
 * Clears the parent in OnEnable, not once at creation, so an object that was given a parent again
 * is detached at its next enable.
 */
#include "casualkit/behaviours/UnparentOnActive.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void UnparentOnActive::OnEnable() {
    GetTransform().SetParent(nullptr, /*worldPositionStays=*/true);
}

void UnparentOnActive::Describe(TypeBuilder<UnparentOnActive>& type) {
    type.Doc("Detaches its object from its parent, keeping its world place, each time it is switched on.");
}

}  // namespace ck
