/*
 * Describes the pairing of a look's id with its icon to the type builder; Sprite.h is included
 * because the header only forward-declares Sprite.
 */
#include "casualkit/economy/PlayerIconSet.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/render/Sprite.h"

namespace ck {

void PlayerIconSet::Describe(TypeBuilder<PlayerIconSet>& type) {
    type.Doc("A model look paired with the icon shown for it on score screens.");
    type.Field("playerId", &PlayerIconSet::playerId).Doc("Id of the look.");
    type.Field("iconPartner", &PlayerIconSet::iconPartner).Doc("The icon shown with it.");
}

}  // namespace ck
