/*
 * Describes the fields of a pick-up's data to the type builder, so that each has a name and a help
 * text for designers.
 */
#include "casualkit/economy/PickUpData.h"

#include "casualkit/engine/data/ObjectTemplate.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void PickUpData::Describe(TypeBuilder<PickUpData>& type) {
    type.Doc("What a pick-up gives, and its weight in a pick-up spawner.");
    type.Field("pickUpId", &PickUpData::pickUpId).Doc("Item made the main active item on contact.");
    type.Field("pickUpNewModelId", &PickUpData::pickUpNewModelId)
        .Doc("Item whose icon a swapping pick-up shows after a swap.");
    type.Field("pickUpAmount", &PickUpData::pickUpAmount)
        .Doc("Carried for designers; nothing reads it. Default 1.");
    type.Field("saveThisItem", &PickUpData::saveThisItem).Doc("Carried for designers; nothing reads it.");
    type.Field("targetIcon", &PickUpData::targetIcon)
        .Doc(
            "Icon id shown on the pick-up and handed on with the item. Empty: the icons are left as they "
            "are.");
    // Takes effect only together with a non-empty pickUpId, which PickUpItem checks before it
    // calls the inventory.
    type.Field("useAsMainActive", &PickUpData::useAsMainActive)
        .Doc("On contact, make pickUpId the inventory's main active item.");
    type.Field("swapOnContact", &PickUpData::swapOnContact)
        .Doc("On contact the pick-up stays (its model is swapped) instead of being used up.");
    // The spawner counts a negative weight as 0. Chances are relative: weights 1 and 3 give one in
    // four and three in four.
    type.Field("spawnWeight", &PickUpData::spawnWeight)
        .Doc("Relative chance in a pick-up spawner; 0 or more.");
    type.Field("overrideTemplate", &PickUpData::overrideTemplate)
        .Doc("Spawned instead of the spawner's pickUpTemplate. Optional.");
}

}  // namespace ck
