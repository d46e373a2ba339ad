/*
 * Keeps one row's rates and mirrors them in up to three labels. Every method that changes
 * spawnData ends with Refresh, which is what keeps the labels in step with the data.
 */
#include "casualkit/spawning/SpawnInfoObject.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Text.h"

namespace ck {

// The row works on its own copy: the steps below change spawnData, not the info passed in.
void SpawnInfoObject::Initialize(const SpawnRateInfo& info) {
    spawnData = info;
    Refresh();
}

// The step is whole but the weight may be fractional: 0.5 and a step of 1 give 1.5.
void SpawnInfoObject::AdjustWeight(int delta) {
    spawnData.weight += static_cast<float>(delta);
    Refresh();
}

void SpawnInfoObject::AdjustBatch(int delta) {
    spawnData.level += delta;
    Refresh();
}

// Each label is tested on its own, so a missing one does not keep the others from updating.
void SpawnInfoObject::Refresh() {
    if (Text* label = spawnId.Get()) {
        label->SetText("ID: " + spawnData.id);
    }
    if (Text* label = spawnWeight.Get()) {
        label->SetText("Weight: " + ToText(spawnData.weight));
    }
    if (Text* label = spawnBatch.Get()) {
        label->SetText("Batch: " + ToText(spawnData.level));
    }
}

void SpawnInfoObject::Describe(TypeBuilder<SpawnInfoObject>& type) {
    type.Doc("One row of a spawn-rate editor.");
    type.Field("spawnId", &SpawnInfoObject::spawnId).Doc("Label that reads \"ID: \" and the id; optional.");
    type.Field("spawnWeight", &SpawnInfoObject::spawnWeight)
        .Doc("Label that reads \"Weight: \" and the weight; optional.");
    type.Field("spawnBatch", &SpawnInfoObject::spawnBatch)
        .Doc("Label that reads \"Batch: \" and the level; optional.");
    type.Field("spawnData", &SpawnInfoObject::spawnData).Doc("The rates shown.");
    type.Operation("AdjustWeight", &SpawnInfoObject::AdjustWeight);
    type.Operation("AdjustBatch", &SpawnInfoObject::AdjustBatch);
}

}  // namespace ck
