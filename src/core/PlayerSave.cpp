/*
 * Registers the saved record's fields with the type builder, tying each name to a member and its
 * description. The distance fields also carry their unit.
 */
#include "casualkit/core/PlayerSave.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void PlayerSave::Describe(TypeBuilder<PlayerSave>& type) {
    type.Doc("The player's main saved record (the file playerData).");
    type.Field("coins", &PlayerSave::coins).Doc("Coin balance.");
    // The registered name is a string of its own, so renaming the C++ member does not change it.
    type.Field("savedLevel", &PlayerSave::savedLevel)
        .Doc("Index of the current level in the level list. Default 0.");
    type.Field("score", &PlayerSave::score).Doc("The current score, written whenever the score changes.");
    type.Field("furthestDistance", &PlayerSave::furthestDistance)
        .Unit("m")
        .Doc("Best distance reached in the hold-to-thrust mode, metres.");
    type.Field("totalDistance", &PlayerSave::totalDistance)
        .Unit("m")
        .Doc("Sum of all distances reached in that mode, metres.");
    type.Field("sessionCount", &PlayerSave::sessionCount)
        .Doc("How many times a saved record has been loaded at start-up; a new record starts at 0.");
}

}  // namespace ck
