#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

/// A spawn point that may ask for one particular entry (the preset spawner gives it that entry first).
class SpawnPointController : public Component {
public:
    // Designer fields: documented in Describe (SpawnPointController.cpp).
    std::string overrideSpawnId;

    const std::string& OverrideSpawnId() const { return overrideSpawnId; }
    /// True when the point names an entry.
    bool HasOverride() const { return !overrideSpawnId.empty(); }

    static void Describe(TypeBuilder<SpawnPointController>& type);
};

}  // namespace ck
