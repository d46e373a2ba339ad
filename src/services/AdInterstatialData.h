#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>

namespace ck {

/// A trigger counter that shows an interstitial every `triggerCount` triggers (the cooldown ignored),
/// for designers who pace interstitials by events (levels finished, retries) instead of time.
struct AdInterstatialData {
    // Designer fields: documented in Describe (AdInterstatialData.cpp).
    std::string id;
    int triggerCount = 0;
    int currTriggerCount = 0;

    const std::string& ID() const { return id; }
    /// Counts one trigger; on reaching triggerCount shows an interstitial and starts counting again.
    /// With `logProgress`, logs "ID: COUNT/TRIGGERS" (at error level, so it shows in release logs).
    void HandleTrigger(bool logProgress);

    static void Describe(TypeBuilder<AdInterstatialData>& type);
};

}  // namespace ck
