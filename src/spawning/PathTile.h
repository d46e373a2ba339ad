#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/level/Fwd.h"

#include <string>
#include <vector>

namespace ck {

class Collider;
class GameSceneController;

/// One tile that may follow a path tile: its kind, weight, template and offset.
class PathData {
public:
    // Designer fields: documented in Describe (PathTile.cpp).
    std::string id;
    float weight = 0;
    TemplateRef nextPath;
    Vec3 spawnOffset{0};

    const std::string& ID() const { return id; }
    float Weight() const { return weight; }
    const TemplateRef& NextPath() const { return nextPath; }
    const Vec3& SpawnOffset() const { return spawnOffset; }

    static void Describe(TypeBuilder<PathData>& type);
};

/// A tile of the endless track. SpawnNextPath makes the tile that follows, at this tile's position
/// plus the chosen entry's offset: the forced kind while a forced run lasts, else testId, else a
/// weighted draw after a few shuffles. Once the level is cleared, the next tile is endPath (once).
/// A tile destroys itself pathLifeTime seconds after the game starts (or after its first activation
/// in a running game); the game end freezes that countdown for good, a continue does not restart it.
class PathTile : public Component {
public:
    // Designer fields: documented in Describe (PathTile.cpp).
    std::vector<PathData> possiblePaths;
    Ref<Collider> playerDetection;
    PathData endPath;
    bool canSpawn = true;
    std::string testId;
    float pathLifeTime = 20;
    Ref<GameSceneController> sceneController;
    std::string forceId;
    int forceDuration = 0;

    int ForceDuration() const { return forceDuration; }

    /// Makes the next tile; `isDebug` makes it even when canSpawn is false (the level-editing tool).
    virtual void SpawnNextPath(bool isDebug);
    /// Forces the next `newForceDuration` tiles to the kind `newForceId`.
    void Initialize(const std::string& newForceId, int newForceDuration);
    /// The same as Initialize, for designer wiring.
    void SetForcePath(const std::string& newForceId, int newForceDuration);

    static void Describe(TypeBuilder<PathTile>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void OnGameStart();
    void OnGameEnd(bool isWin);
    void OnContinue();
    /// The entry to make for `kind`; null (with the reason logged) when there is none.
    const PathData* NextPathFor(const std::string& kind);
    Routine LifeTimeCR();

    // While enabled.
    ScopedConnection m_gameStart;
    ScopedConnection m_gameEnd;
    ScopedConnection m_continue;
};

/// A path tile with a second way on (alternatePath) for the designers' branching tracks; it behaves
/// as a plain path tile.
class DivergentTile : public PathTile {
public:
    // Designer fields: documented in Describe (PathTile.cpp).
    PathData alternatePath;

    static void Describe(TypeBuilder<DivergentTile>& type);
};

}  // namespace ck
