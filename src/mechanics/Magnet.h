#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/PhysicsTypes.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

class Collider;
class RigidBody;

/// A trigger field pulling the bodies inside it towards this object. Entering colliders whose name
/// contains `targetName` (every one when it is empty) are remembered with their body, once each;
/// leaving ones are forgotten. Every frame each remembered pair still alive gets
/// (d.x × force.x, d.y × force.y, d.z × force.z) × the frame's step with forceType, d being this
/// object's world position minus the collider's: the pull grows with distance.
class Magnet : public Component {
public:
    // Designer fields: documented in Describe (Magnet.cpp).
    std::string targetName;
    Vec3 force{500, 500, 500};
    ForceMode forceType = ForceMode::Acceleration;

    struct Held {
        Ref<Collider> collider;
        Ref<RigidBody> body;
    };
    /// The colliders inside the field with their bodies.
    const std::vector<Held>& Bodies() const { return m_bodies; }

    static void Describe(TypeBuilder<Magnet>& type);

protected:
    void OnTick() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    std::vector<Held> m_bodies;
};

}  // namespace ck
