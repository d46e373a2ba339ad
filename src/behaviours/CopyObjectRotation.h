#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Follows another object's world rotation: every physics tick it turns towards the target's
/// current rotation over a tenth of a second, so the copy trails slightly and never snaps.
class CopyObjectRotation : public Component {
public:
    // Designer fields: documented in Describe (CopyObjectRotation.cpp).
    Ref<SceneObject> targetObject;

    static void Describe(TypeBuilder<CopyObjectRotation>& type);

protected:
    void OnStart() override;
    void OnPhysicsTick() override;
};

}  // namespace ck
