#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/spawning/SpawnInfo.h"

namespace ck {

class Text;

/// One row of a rate editor: shows a spawn entry's id, weight and level and changes them by steps.
class SpawnInfoObject : public Component {
public:
    // Designer fields: documented in Describe (SpawnInfoObject.cpp).
    Ref<Text> spawnId;
    Ref<Text> spawnWeight;
    Ref<Text> spawnBatch;
    SpawnRateInfo spawnData;

    const SpawnRateInfo& SpawnData() const { return spawnData; }

    /// Shows `info`.
    void Initialize(const SpawnRateInfo& info);
    /// Adds `delta` to the shown weight.
    void AdjustWeight(int delta);
    /// Adds `delta` to the shown level.
    void AdjustBatch(int delta);

    static void Describe(TypeBuilder<SpawnInfoObject>& type);

private:
    void Refresh();
};

}  // namespace ck
