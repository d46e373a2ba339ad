#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Explosion;

/// Explodes fuseTime seconds after its fuse starts (at first activation with activateOnStart), shows
/// its effect and is destroyed 0.3 seconds later.
class FusedBomb : public Component {
public:
    // Designer fields: documented in Describe (FusedBomb.cpp).
    float fuseTime = 3;
    bool activateOnStart = true;
    Ref<SceneObject> explodeVfx;
    Ref<Explosion> explode;

    void StartFuse();

    static void Describe(TypeBuilder<FusedBomb>& type);

protected:
    void OnStart() override;

private:
    Routine FuseCR();
};

}  // namespace ck
