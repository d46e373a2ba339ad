#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/PhysicsTypes.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

class RigidBodyUtility;

/// Applies body actions to whatever a collision reported: wire a collision event that passes the
/// collided object to ApplyEventOnCollidedUtility, which remembers that object's RigidBodyUtility
/// and runs `OnCollide`; wire the actions below to `OnCollide`. Every action does nothing while no
/// utility is remembered.
///
/// Dead range, per axis with value v, m = `minDeadRange` and M = `maxDeadRange` of that axis: when
/// v ≤ 0 and m < v, v becomes m; then, when 0 < v < M, v becomes M. Small random forces are pushed
/// out to the edges (with m = -2 and M = 2: -1 gives -2, 0 gives -2, 0.5 gives 2, 3 and -3 stay).
class RigidBodyCollideHelper : public Component {
public:
    // Designer fields: documented in Describe (RigidBodyCollideHelper.cpp).
    ActionList<> OnCollide;
    Vec3 minForceValue{0};
    Vec3 maxForceValue{0};
    Vec3 minDeadRange{0};
    Vec3 maxDeadRange{0};
    ForceMode forceMode = ForceMode::Force;
    /// The utility of the object last reported; null when it had none.
    Ref<RigidBodyUtility> collidedRigidBody;

    /// Remembers the RigidBodyUtility of `targetObj` (none, with an error, when it has none) and
    /// runs OnCollide.
    void ApplyEventOnCollidedUtility(SceneObject* targetObj);
    /// The remembered utility jumps.
    void ApplyJump();
    /// Applies `minForceValue` with `forceMode`.
    void ApplyForce();
    /// Adds the vector text "x y z" as a torque to the remembered utility's body.
    void ApplyTorque(const std::string& torqueForce);
    /// Applies a random vector between `minForceValue` and `maxForceValue`, pushed out of the dead
    /// range, with `forceMode`.
    void ApplyRandomForce();
    /// Applies `minForceValue` scaled, axis by axis, by this object's forward direction.
    void ApplyDirectionalForce();
    /// Stops the remembered body and switches its gravity off.
    void NullifyAllForce();
    void SetGravity(bool newGravity);

    /// `force` pushed out of the dead range, axis by axis.
    Vec3 ApplyDeadRange(const Vec3& force) const;

    static void Describe(TypeBuilder<RigidBodyCollideHelper>& type);
};

}  // namespace ck
