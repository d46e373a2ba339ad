/*
 * Registers the one setting of a spawn point: the entry id it asks for, where an empty text means
 * no request.
 */
#include "casualkit/spawning/SpawnPointController.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void SpawnPointController::Describe(TypeBuilder<SpawnPointController>& type) {
    type.Doc("A spawn point of the scene, optionally asking for one entry.");
    type.Field("overrideSpawnId", &SpawnPointController::overrideSpawnId)
        .Doc("The id of the entry this point receives first; empty for any entry.");
}

}  // namespace ck
