#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace ck {

/// Builds an endless track out of level pieces. Each time the player leaves a piece (its
/// SceneLevelTrigger), the next one is spawned `spawnDistance` further along: an ordinary piece drawn
/// at random, the bonus piece every `bonusEvery` pieces, or the final piece at `endLevel`, after which
/// nothing more is spawned. From `destroyAfterLevel` on, each new piece removes the oldest one
/// `destroyDelay` seconds later, and objects such as a backdrop move along with the track.
///
/// Piece numbers count the pre-placed pieces too: with two pieces in the scene the first spawned one
/// is number 3, placed at `initialTransform` + 2 × `spawnDistance`.
class SceneLevelController : public Component {
public:
    // Designer fields: documented in Describe (SceneLevelController.cpp).
    std::string prefixName = "Level ";
    Vec3 spawnDistance{0};
    Ref<Transform> initialTransform;
    std::vector<TemplateRef> levelTemplates;
    int bonusEvery = 3;
    TemplateRef bonusLevel;
    std::vector<Ref<SceneObject>> persistentObjectToAdjust;
    std::vector<Vec3> persistentObjectOffset;
    int destroyAfterLevel = 2;
    float destroyDelay = 5;
    int endLevel = -1;
    TemplateRef endObject;
    std::vector<Ref<SceneObject>> instantiatedLevels;
    int currLevel = 1;
    /// Number of pre-placed pieces minus one, taken when first started.
    int levelOffset = 0;
    /// False during the one-second spawn cooldown. Default true.
    bool canSpawn = true;
    /// The final piece has been spawned; nothing follows it.
    bool hasEnded = false;

    int Level() const { return currLevel; }
    int LevelIndex() const { return currLevel - 1; }
    /// `prefixName` followed by the decimal currLevel.
    std::string DisplayLevel() const;
    /// Name of the second piece on the track; empty when there is none.
    std::string NextLevelId() const;

    /// Spawns the next piece, unless the cooldown runs or the track has ended.
    void SpawnLevel();
    /// The next piece number is at or past `endLevel` (when there is an end).
    bool IsEndLevel() const;
    /// "Level " followed by the level manager's current level + 1.
    static std::string GetLevel();
    /// `levelId` with every "-", space and "(Clone)" removed.
    static std::string GetLevelId(std::string_view levelId);

    static void Describe(TypeBuilder<SceneLevelController>& type);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Subscribed while enabled; the track keeps its pieces when a game ends.
    void OnGameEnd(bool isWin);
    Routine SpawnCooldownCR();
    Routine DestroyOldestCR();

    ScopedConnection m_gameEnd;  // while enabled
};

}  // namespace ck
