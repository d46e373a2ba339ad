#include "casualkit/core/PlayerSave.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void PlayerSave::Describe(TypeBuilder<PlayerSave>& type) {
    type.Doc("The player's main saved record (the file playerData).");
    type.Field("coins", &PlayerSave::coins).Doc("Coin balance.");
    type.Field("savedLevel", &PlayerSave::savedLevel).Doc("Index of the current level in the level list.");
    type.Field("score", &PlayerSave::score).Doc("The current score.");
    type.Field("furthestDistance", &PlayerSave::furthestDistance).Unit("m").Doc("Best hold-to-thrust distance.");
    type.Field("totalDistance", &PlayerSave::totalDistance).Unit("m").Doc("Sum of all hold-to-thrust distances.");
    type.Field("sessionCount", &PlayerSave::sessionCount).Doc("Starts with a saved record so far.");
}

}  // namespace ck
