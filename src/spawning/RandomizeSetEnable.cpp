/*
 * Picks one variant of a tile's contents by weight and shows only the sets with that id. The path
 * tile is both input and output: its forced run limits the draw, and drawing an obstacle starts a
 * new run on it. All checks come before the first switch, so a failed start leaves every set as it
 * was.
 */
#include "casualkit/spawning/RandomizeSetEnable.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"
#include "casualkit/spawning/PathTile.h"

namespace ck {
namespace {
constexpr const char* kObstacleId = "obstacle";
}  // namespace

void RandomizeSetEnable::OnStart() {
    PathTile* tile = GetComponent<PathTile>();
    if (tile == nullptr) {
        Log::Error("RandomizeSetEnable {0}: no PathTile on this object; no set is chosen",
                   GetObject().Path());
        return;
    }
    if (objectSets.empty()) {
        Log::Error("RandomizeSetEnable {0}: objectSets is empty; no set is chosen", GetObject().Path());
        return;
    }
    for (const ObjectSet& set : objectSets) {
        if (set.objects.empty()) {
            Log::Error("RandomizeSetEnable {0}: the set \"{1}\" has no objects; no set is chosen",
                       GetObject().Path(), set.id);
            return;
        }
    }
    // Read before the draw, because SetForcePath at the end acts on the same tile.
    const bool forced = tile->ForceDuration() > 0;
    std::vector<std::string> ids;
    std::vector<float> weights;
    // Each set enters with its own weight, even when ids repeat: two sets "a" of weight 1 and one
    // "b" of weight 2 are passed as three rows, and drawing "a" shows both of its sets.
    for (const ObjectSet& set : objectSets) {
        if (forced && set.id == kObstacleId) {
            continue;
        }
        ids.push_back(set.id);
        weights.push_back(set.weight);
    }
    const std::string drawn = GameUtilities::RandomizeData(ids, weights);
    // Also reached when a forced run has left out every set because all of them are obstacles.
    if (drawn.empty()) {
        Log::Error("RandomizeSetEnable {0}: no set could be drawn (no set with a weight above 0)",
                   GetObject().Path());
        return;
    }
    // The others go off first, so that an object shared with the drawn set ends up shown.
    for (const ObjectSet& set : objectSets) {
        if (set.id != drawn) {
            set.EnableSet(false);
        }
    }
    for (const ObjectSet& set : objectSets) {
        if (set.id == drawn) {
            set.EnableSet(true);
        }
    }
    // Obstacle sets are left out during a forced run, so this cannot restart a run that is still
    // going.
    if (drawn == kObstacleId) {
        tile->SetForcePath(forceTileId, forceTileCount);
    }
}

void RandomizeSetEnable::Describe(TypeBuilder<RandomizeSetEnable>& type) {
    type.Doc(
        "Shows one weighted variant of its path tile's contents when first started; an \"obstacle\" "
        "variant forces the next tiles.");
    type.Field("objectSets", &RandomizeSetEnable::objectSets)
        .Doc(
            "The variants: one id is drawn by weight and its sets are switched on, all others off. A set "
            "with the id \"obstacle\" is left out of the draw while the tile is in a forced run.");
    type.Field("forceTileId", &RandomizeSetEnable::forceTileId)
        .Doc("The kind of tile forced after an obstacle variant (a PathData id of the tiles).");
    type.Field("forceTileCount", &RandomizeSetEnable::forceTileCount)
        .Doc("How many tiles after an obstacle variant are forced to forceTileId. Default 3.");
}

}  // namespace ck
