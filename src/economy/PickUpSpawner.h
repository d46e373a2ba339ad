#pragma once

#include "casualkit/economy/PickUpData.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

/// Spawns waves of pick-ups around its object while the game runs: from the level's game start on,
/// every spawnTime seconds spawnCount pick-ups, each at a random offset on the ground plane and with
/// data drawn from spawnData by weight.
class PickUpSpawner : public Component {
public:
    // Designer fields: documented in Describe (PickUpSpawner.cpp).
    TemplateRef pickUpTemplate;
    Vec2 randomSpawnPositionRange{0};
    float spawnTime = 0;
    int spawnCount = 0;
    std::vector<PickUpData> spawnData;

    /// The entry drawn for `r` in [0, total weight]: the first whose weight is above what is left of
    /// r, walking in order; the first entry when the walk ends without one. Null for an empty list.
    const PickUpData* ChooseByWeight(float r) const;
    /// Spawns one wave now.
    void SpawnWave();

    static void Describe(TypeBuilder<PickUpSpawner>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStart();
    float TotalWeight() const;
    Routine SpawnCR();

    bool m_started = false;
    ScopedConnection m_gameStart;  // while enabled
};

}  // namespace ck
