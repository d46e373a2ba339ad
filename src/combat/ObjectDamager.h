#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Deals damage to whatever can be damaged on a touched object (itself, below it or above it).
class ObjectDamager : public Component {
public:
    // Designer fields: documented in Describe (ObjectDamager.cpp).
    int damageValue = 1;

    /// Damages the first IDamageable found on, below or above `targetObj`; logs
    /// "No damage interface found in <name>" when there is none.
    void DealDamage(SceneObject* targetObj);

    static void Describe(TypeBuilder<ObjectDamager>& type);
};

}  // namespace ck
