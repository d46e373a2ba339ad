#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Keeps its own object by chance: at first activation a draw in [0, 100] below enableChance keeps
/// the object active, any other draw deactivates it.
class RandomizeObjectEnable : public Component {
public:
    // Designer fields: documented in Describe (RandomizeObjectEnable.cpp).
    float enableChance = 10;

    static void Describe(TypeBuilder<RandomizeObjectEnable>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
