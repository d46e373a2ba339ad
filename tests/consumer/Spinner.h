#pragma once

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

/// Turns its object about the world up axis.
class Spinner : public Component {
public:
    /// Degrees per second. Default 90.
    float degreesPerSecond = 90;

protected:
    void OnTick() override { GetTransform().Rotate({0, degreesPerSecond * Time::Delta(), 0}, Space::World); }
};

}  // namespace ck
