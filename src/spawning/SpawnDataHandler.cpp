/*
 * Registers a description for a component that has nothing to bind.
 */
#include "casualkit/spawning/SpawnDataHandler.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void SpawnDataHandler::Describe(TypeBuilder<SpawnDataHandler>& type) {
    type.Doc("A marker without fields or behaviour.");
}

}  // namespace ck
