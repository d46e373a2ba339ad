#include "economy/PlayerIconSet.h"

#include "engine/Sprite.h"
#include "engine/TypeBuilder.h"

namespace ck {

void PlayerIconSet::Describe(TypeBuilder<PlayerIconSet>& type) {
    type.Doc("A model look paired with the icon shown for it on score screens.");
    type.Field("playerId", &PlayerIconSet::playerId);
    type.Field("iconPartner", &PlayerIconSet::iconPartner);
}

}  // namespace ck
