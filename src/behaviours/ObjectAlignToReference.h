#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Records where its object starts: `targetPos` is the world position at its first activation.
class ObjectAlignToReference : public Component {
public:
    // Designer fields: documented in Describe (ObjectAlignToReference.cpp).
    float alignTime = 1;
    Vec3 targetPos{0};

    static void Describe(TypeBuilder<ObjectAlignToReference>& type);

protected:
    void OnCreate() override;
};

}  // namespace ck
