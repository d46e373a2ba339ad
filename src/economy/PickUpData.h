/*
 * Holds the plain values that PickUpSpawner draws by weight and copies into each PickUpItem, which
 * reads them on contact.
 */
#pragma once

#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>

namespace ck {

/// What a pick-up gives and how a spawner weighs it.
class PickUpData {
public:
    // Designer fields: documented in Describe (PickUpData.cpp).
    std::string pickUpId;
    std::string pickUpNewModelId;
    int pickUpAmount = 1;
    bool saveThisItem = false;
    std::string targetIcon;
    bool useAsMainActive = false;
    bool swapOnContact = false;
    // At this default the spawner's weighted walk passes the entry over; it is drawn only as the
    // first entry, when that walk finds no other.
    float spawnWeight = 0;
    TemplateRef overrideTemplate;

    const std::string& PickUpId() const { return pickUpId; }
    const std::string& PickUpNewModelId() const { return pickUpNewModelId; }
    int PickUpAmount() const { return pickUpAmount; }
    bool SaveThisItem() const { return saveThisItem; }
    const std::string& TargetIcon() const { return targetIcon; }
    bool UseAsMainActive() const { return useAsMainActive; }
    bool SwapOnContact() const { return swapOnContact; }
    float SpawnWeight() const { return spawnWeight; }
    const TemplateRef& OverrideTemplate() const { return overrideTemplate; }

    // The setters change this copy alone. PickUpItem uses them on its own pickUpData, so the
    // spawner's list keeps its values.
    void ChangeModelId(const std::string& newModelId) { pickUpNewModelId = newModelId; }
    void ChangeTargetIcon(const std::string& newTargetIcon) { targetIcon = newTargetIcon; }

    static void Describe(TypeBuilder<PickUpData>& type);
};

}  // namespace ck
