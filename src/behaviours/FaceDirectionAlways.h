#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Keeps the object's forward axis along the world direction `offset` (up kept up), every physics
/// tick. A zero offset leaves the rotation alone.
class FaceDirectionAlways : public Component {
public:
    // Designer fields: documented in Describe (FaceDirectionAlways.cpp).
    Vec3 offset{0, 200, -100};

    static void Describe(TypeBuilder<FaceDirectionAlways>& type);

protected:
    void OnPhysicsTick() override;
};

}  // namespace ck
