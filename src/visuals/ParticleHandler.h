#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Scales an effect object and schedules its removal.
class ParticleHandler : public Component {
public:
    /// Sets this object's local scale to `newScale`; destroys the object at once when `time` is 0,
    /// after `time` seconds of game time when it is positive, and leaves it alive when negative.
    void Initialize(float time, const Vec3& newScale);

    static void Describe(TypeBuilder<ParticleHandler>& type);
};

}  // namespace ck
