#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

/// A one-shot effect: onEffectStart at once, onEffectUsed after a delay, then the object is
/// destroyed destroyDelay seconds later.
class CollidedObjects : public Component {
public:
    // Designer fields: documented in Describe (CollidedObjects.cpp).
    float destroyDelay = 1;
    ActionList<> onEffectUsed;
    ActionList<> onEffectStart;
    std::vector<Ref<SceneObject>> collided;

    const std::vector<Ref<SceneObject>>& Collided() const { return collided; }

    void ApplyEffect(float delay);

    static void Describe(TypeBuilder<CollidedObjects>& type);

private:
    Routine EffectCR(float delay);
};

}  // namespace ck
