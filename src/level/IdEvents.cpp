/*
 * Describes a row that pairs an id with actions; the component that keeps the rows decides when an
 * id is met and runs them.
 */
#include "casualkit/level/IdEvents.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void IdEvents::Describe(TypeBuilder<IdEvents>& type) {
    type.Doc("An id and the actions that run for it.");
    type.Field("id", &IdEvents::id).Doc("The id (a tag, for instance), compared exactly.");
    type.Field("events", &IdEvents::events).Doc("Runs when the row's id is met.");
}

}  // namespace ck
