/*
 * Builds an endless track one tile at a time: each tile can make its successor and later destroys
 * itself. SpawnNextPath settles the kind, lets NextPathFor pick the entry, instantiates its
 * template and hands the rest of a forced run to the new tile, so the run's state travels along
 * the chain of tiles. The level manager's events drive the lifetime: a game start begins the
 * countdown and a game end stops it. The scene controller, looked up at start, holds the cleared
 * flag that diverts one spawn to endPath.
 */
#include "casualkit/spawning/PathTile.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TemplateInstance.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/GameSceneController.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

#include <string_view>

namespace ck {
namespace {
// A weighted draw comes after at least this many shuffles and at most kMostShuffles.
constexpr int kFewestShuffles = 3;
constexpr int kMostShuffles = 9;
constexpr std::string_view kCloneSuffix = "(Clone)";
}  // namespace

void PathTile::OnEnable() {
    m_gameStart = LevelManager::OnGameStart.Connect(this, &PathTile::OnGameStart);
    m_gameEnd = LevelManager::OnGameEnd.Connect(this, &PathTile::OnGameEnd);
    m_continue = LevelManager::OnContinue.Connect(this, &PathTile::OnContinue);
}

void PathTile::OnDisable() {
    m_gameStart.Release();
    m_gameEnd.Release();
    m_continue.Release();
}

void PathTile::OnStart() {
    const LevelManager* levels = LevelManager::Instance();
    // A tile made in a running game has missed OnGameStart, so it starts its own countdown.
    if (levels != nullptr && levels->GameStarted()) {
        StartRoutine(LifeTimeCR());
    }
    sceneController = GetEngine().FindFirstOfType<GameSceneController>();
}

void PathTile::OnGameStart() {
    StartRoutine(LifeTimeCR());
}

// LifeTimeCR is the only routine this class starts, so stopping all of them stops just the
// countdown.
void PathTile::OnGameEnd(bool /*isWin*/) {
    // Tiles stop disappearing for good: a continue does not start the countdown again.
    StopAllRoutines();
}

void PathTile::OnContinue() {
    // This is the collider on the tile's own object, not playerDetection; a tile without one is
    // skipped.
    if (Collider* own = GetObject().GetComponent<Collider>()) {
        own->SetEnabled(true);
    }
}

Routine PathTile::LifeTimeCR() {
    co_await WaitForSeconds{pathLifeTime};
    GetEngine().Destroy(GetObject());
}

// Replaces any run in progress; a duration of 0 or less ends forcing, as SpawnNextPath tests for a
// value above 0.
void PathTile::Initialize(const std::string& newForceId, int newForceDuration) {
    forceId = newForceId;
    forceDuration = newForceDuration;
}

void PathTile::SetForcePath(const std::string& newForceId, int newForceDuration) {
    Initialize(newForceId, newForceDuration);
}

// An id given in kind is looked up in the list's present order; an empty one means a draw by
// weight first. The result points into possiblePaths, so it holds only until the list is shuffled
// or changed.
const PathData* PathTile::NextPathFor(const std::string& kind) {
    if (possiblePaths.empty()) {
        Log::Error("PathTile {0}: possiblePaths is empty; no next tile is made", GetObject().Path());
        return nullptr;
    }
    std::string wanted = kind;
    if (wanted.empty()) {
        for (int i = 0; i < Random::Range(kFewestShuffles, kMostShuffles + 1); ++i) {
            GameUtilities::RandomizeList(possiblePaths);
        }
        std::vector<std::string> ids;
        std::vector<float> weights;
        // The two lists stay parallel: ids[i] belongs to weights[i]. They are filled after the
        // shuffles, from the new order.
        for (const PathData& entry : possiblePaths) {
            ids.push_back(entry.id);
            weights.push_back(entry.weight);
        }
        wanted = GameUtilities::RandomizeData(ids, weights);
        if (wanted.empty()) {
            Log::Error("PathTile {0}: no next tile could be drawn (no entry with a weight above 0)",
                       GetObject().Path());
            return nullptr;
        }
    }
    // With duplicate ids the first match wins, which after a draw depends on the shuffled order.
    for (const PathData& entry : possiblePaths) {
        if (entry.id == wanted) {
            return &entry;
        }
    }
    Log::Error("PathTile {0}: possiblePaths has no entry \"{1}\"; no next tile is made", GetObject().Path(),
               wanted);
    return nullptr;
}

void PathTile::SpawnNextPath(bool isDebug) {
    if (!canSpawn && !isDebug) {
        return;
    }
    std::string kind = testId;
    // With forceDuration 2, this tile makes the forced kind and hands on 1, the next does the same
    // and hands on 0, and the third goes back to testId or a draw. An empty forceId still uses up
    // the run but leads to a draw.
    if (forceDuration > 0) {
        --forceDuration;
        kind = forceId;
    }
    GameSceneController* scene = sceneController.Get();
    // Without an endPath template the flag stays set and the track goes on as usual.
    const bool cleared = scene != nullptr && scene->HasLevelCleared() && endPath.nextPath;
    // The end tile takes the place of whatever comes next, so nothing is drawn for it.
    const PathData* next = cleared ? &endPath : NextPathFor(kind);
    // Lowered before anything is made, so the next spawn is an ordinary one again.
    if (cleared) {
        scene->ToggleClearedState(false);
    }
    if (next == nullptr) {
        return;
    }
    if (!next->nextPath) {
        Log::Error("PathTile {0}: the entry \"{1}\" has no template; no next tile is made",
                   GetObject().Path(), next->id);
        return;
    }
    SceneObject* made = Instantiate(next->nextPath);
    if (made == nullptr) {
        return;
    }
    std::string name = made->Name();
    // "Tile(Clone)" becomes "Tile"; a name without the suffix is kept.
    if (name.ends_with(kCloneSuffix)) {
        name.resize(name.size() - kCloneSuffix.size());
    }
    made->SetName(name);
    // The offset is added in world axes, without this tile's rotation: from (0, 0, 10) an offset
    // of (0, 0, 20) gives (0, 0, 30).
    made->GetTransform().SetPosition(GetTransform().Position() + next->spawnOffset);
    // A template without a PathTile is allowed; the forced run is then not passed on.
    if (PathTile* tile = made->GetComponent<PathTile>()) {
        tile->Initialize(forceId, forceDuration);
    }
}

void PathData::Describe(TypeBuilder<PathData>& type) {
    type.Doc("A tile that may follow a path tile.");
    type.Field("id", &PathData::id).Doc("The kind of the tile.");
    type.Field("weight", &PathData::weight).Doc("Relative chance of being drawn. Default 0 (never drawn).");
    type.Field("nextPath", &PathData::nextPath).Doc("The tile's template.");
    type.Field("spawnOffset", &PathData::spawnOffset)
        .Unit("m")
        .Doc("Where the tile goes, from the current tile's world position.");
}

void PathTile::Describe(TypeBuilder<PathTile>& type) {
    type.Doc(
        "A tile of the endless track: makes the next tile on request and destroys itself a while after the "
        "game starts.");
    type.Field("possiblePaths", &PathTile::possiblePaths)
        .Doc("The tiles that may follow; an empty list makes nothing (logged as an error).");
    type.Field("playerDetection", &PathTile::playerDetection)
        .Doc("The tile's detection trigger, for designer wiring (a contact row calling SpawnNextPath).");
    type.Field("endPath", &PathTile::endPath)
        .Doc("Made instead of the next tile once the level is cleared (once); ignored without a template.");
    type.Field("canSpawn", &PathTile::canSpawn).Doc("The tile may make a next tile. Default true.");
    type.Field("testId", &PathTile::testId)
        .Doc("When not empty, the kind always made outside a forced run. Default empty (drawn by weight).");
    type.Field("pathLifeTime", &PathTile::pathLifeTime)
        .Unit("s")
        .Doc(
            "The tile is destroyed this long after the game starts, or after it appears in a running game. "
            "Default 20.");
    type.Field("sceneController", &PathTile::sceneController)
        .Doc("Gives the level-cleared flag; the scene's own is taken at first activation.");
    type.Field("forceId", &PathTile::forceId).Doc("The kind forced during a forced run.");
    type.Field("forceDuration", &PathTile::forceDuration)
        .Doc("Tiles still to force; handed on, one less, to each tile made. Default 0.");
    type.Operation("SpawnNextPath", &PathTile::SpawnNextPath,
                   "Makes the next tile; true makes it even when canSpawn is false.");
}

void DivergentTile::Describe(TypeBuilder<DivergentTile>& type) {
    type.Doc("A path tile with a second way on, kept for the designers' branching tracks.");
    type.Base<PathTile>();
    type.Field("alternatePath", &DivergentTile::alternatePath)
        .Doc("The second way on; not made by the tile.");
}

}  // namespace ck
