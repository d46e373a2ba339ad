#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Moves its object along its facing at `speed` every physics tick, and removes it `lifeTime`
/// seconds after it first became active.
class PropelForward : public Component {
public:
    // Designer fields: documented in Describe (PropelForward.cpp).
    float speed = 20;
    float lifeTime = 60;

    static void Describe(TypeBuilder<PropelForward>& type);

protected:
    void OnCreate() override;
    void OnPhysicsTick() override;
};

}  // namespace ck
