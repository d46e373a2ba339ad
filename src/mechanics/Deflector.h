#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Sends every body that hits it off with a new random velocity, each axis drawn between
/// minDeflectForce and maxDeflectForce (x, y, z in that order), and switches its gravity on.
class Deflector : public Component {
public:
    // Designer fields: documented in Describe (Deflector.cpp).
    Vec3 minDeflectForce{-50, 50, -100};
    Vec3 maxDeflectForce{50, 100, -50};

    static void Describe(TypeBuilder<Deflector>& type);

protected:
    void OnContactEnter(const Collision& collision) override;
};

}  // namespace ck
