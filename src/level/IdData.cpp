/*
 * Describes the fields of the small records used for id matching and for reactions tied to an id
 * or a number. The records only hold data and run their actions when told to; the comparing is
 * left to the component that owns them.
 */
#include "casualkit/level/IdData.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void IdData::Describe(TypeBuilder<IdData>& type) {
    type.Doc("One id of an identity-matching level.");
    type.Field("targetId", &IdData::targetId).Doc("The id, compared exactly with IdHolder.objectId.");
    type.Field("idDisplayName", &IdData::idDisplayName).Doc("The name shown in the lists.");
    type.Field("spriteId", &IdData::spriteId).Doc("The icon's id in the game manager's icon database.");
    // At 0 an entry counts as cleared before anything is delivered, since 0 >= 0.
    type.Field("requiredCount", &IdData::requiredCount).Doc("How many must be delivered. Default 0.");
    // A starting value above 0 counts towards the requirement.
    type.Field("currTriggerCount", &IdData::currTriggerCount).Doc("How many have been delivered. Default 0.");
}

void IdEvents::Describe(TypeBuilder<IdEvents>& type) {
    type.Doc("An id and the reactions that go with it.");
    type.Field("id", &IdEvents::id).Doc("The id.");
    type.Field("events", &IdEvents::events).Doc("Reactions run for the id.");
}

void IntEvents::Describe(TypeBuilder<IntEvents>& type) {
    type.Doc("A number and the reactions that go with it.");
    type.Field("triggerVal", &IntEvents::triggerVal).Doc("The number.");
    type.Field("events", &IntEvents::events).Doc("Reactions run at the number.");
}

}  // namespace ck
