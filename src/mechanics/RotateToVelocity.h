#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class RigidBody;

/// Every physics tick, turns its object (local angles) to face along the velocity of `myRigidbody`;
/// a body at rest leaves it as it is. Without a body it logs once and does nothing.
class RotateToVelocity : public Component {
public:
    // Designer fields: documented in Describe (RotateToVelocity.cpp).
    Ref<RigidBody> myRigidbody;

    static void Describe(TypeBuilder<RotateToVelocity>& type);

protected:
    void OnPhysicsTick() override;

private:
    bool m_reported = false;  // the missing body was logged
};

}  // namespace ck
