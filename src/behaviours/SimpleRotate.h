#pragma once

#include "casualkit/behaviours/SpinAngles.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

/// A plain spin: every physics tick adds `rotateRate` x step to the local Euler angles, from the
/// object's creation on and whether or not a game runs.
class SimpleRotate : public Component {
public:
    // Designer fields: documented in Describe (SimpleRotate.cpp).
    Vec3 rotateRate{0};
    Vec3 minRandomRate{0};
    Vec3 maxRandomRate{0};

    /// Draws `rotateRate` per axis from [minRandomRate, maxRandomRate].
    void RandomizeRate();
    /// Turns the world rotation to the angles "x y z" over one second; "0 0 0" also stops the spin.
    void ForceToRotation(const std::string& targetRot);

    static void Describe(TypeBuilder<SimpleRotate>& type);

protected:
    void OnPhysicsTick() override;

private:
    SpinAngles m_spin;
};

}  // namespace ck
