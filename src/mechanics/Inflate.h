#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class SceneObject;

/// Grows or shrinks `objToScale` between minScale and maxScale every physics tick, and lifts this
/// object with it: world Y = highestHeight × t, where highestHeight is the start height + maxHeight
/// and t is where the new, unclamped scale lies between the bounds (0 at minScale, 1 at maxScale).
/// So the object sits at Y 0 at the smallest scale, not at its start height, and slightly above
/// highestHeight while it keeps inflating at the largest. Without objToScale, or with equal bounds
/// (no t to take), it logs once and leaves the height alone.
class Inflate : public Component {
public:
    // Designer fields: documented in Describe (Inflate.cpp).
    Ref<SceneObject> objToScale;
    Vec3 minScale{1};
    Vec3 maxScale{1};
    Vec3 inflateRate{0};
    Vec3 deflateRate{0};
    float maxHeight = 0;
    bool isInflating = false;
    float highestHeight = 0;

    void SetIsInflating(bool newInflate) { isInflating = newInflate; }

    static void Describe(TypeBuilder<Inflate>& type);

protected:
    void OnCreate() override;
    void OnPhysicsTick() override;

private:
    bool m_reported = false;  // the missing object or the empty range was logged
};

}  // namespace ck
