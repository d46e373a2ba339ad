#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/spawning/SpawnInfo.h"

#include <vector>

namespace ck {

class SceneObject;
class Transform;

/// Lays a level out as a row of objects made from templates: object n (from 0) appears at
/// `spawnSource` + n × `spawnOffset`. Continuous: one object when first started, then one more after
/// every random cool-down from the game start on. Whole level (`spawnAll`): when first started, every
/// object of the sequence picked by the current level index at once, and the end marker behind them.
/// Templates come from the sequences in order (`useSequential`) or from a weighted pick among the
/// entries unlocked at `currLevel`.
///
/// A step that finds no template makes nothing and leaves the row where it is, so the next object
/// fills the same place; the loop goes on. A configuration that can make nothing at all (no entries,
/// no sequences, an empty sequence) is refused with an error when first started.
class ProgressiveSpawner : public Component {
public:
    // Designer fields: documented in Describe (ProgressiveSpawner.cpp).
    std::vector<ProgressSpawnInfo> spawnList;
    std::vector<SpawnSequenceData> sequentialSpawnList;
    bool useSequential = true;
    bool spawnAll = false;
    float minSpawnCooldown = 1;
    float maxSpawnCooldown = 1;
    Ref<Transform> spawnSource;
    Vec3 spawnOffset{0};
    int currLevel = 0;
    Ref<SceneObject> endBlock;
    Vec3 endOffset{0};
    int spawnCount = 0;
    int spawnIndex = 0;
    int spawnLevel = 0;

    int CurrLevel() const { return currLevel; }

    static void Describe(TypeBuilder<ProgressiveSpawner>& type);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStart();
    void SpawnAll();
    void SpawnObject(bool willLoop);
    TemplateRef NextTemplate();
    TemplateRef NextSequential();
    TemplateRef NextWeighted();
    // A sequence index from 0 to count - 2: after the last sequence, any but the last one.
    int RandomReplayLevel() const;
    bool CheckConfiguration() const;
    Vec3 SourcePosition() const;
    Routine SpawnCR(float pause);

    ScopedConnection m_gameStart;  // while enabled
    bool m_refused = false;        // a configuration that can make nothing
};

}  // namespace ck
