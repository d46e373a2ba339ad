#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class RigidBody;

/// Throws a body once with a force made from a drag vector. SetLaunchForce prepares the force
/// (bounded per axis), LaunchObject releases the body and pushes it, RestartObject puts the object
/// back where it was when it first ran and freezes it; a thrown object stays thrown.
class ObjectLaunch : public Component {
public:
    // Designer fields: documented in Describe (ObjectLaunch.cpp).
    Ref<RigidBody> objRigidBody;
    Vec3 launchMultiplier{500, 500, 500};
    Vec3 launchMaxForce{1000, 1000, 1000};
    Vec3 newLaunchForce{0};
    ActionList<Vec3> updateLaunchForce;
    bool isLaunched = false;
    Vec3 startPos{0};

    /// Force = -(multiplier.x * v.x, multiplier.y * v.y, multiplier.z * v.y), each axis kept within
    /// +-launchMaxForce; raises updateLaunchForce with it.
    void SetLaunchForce(const Vec3& launchForce);
    /// Releases the body (no longer kinematic) and applies the prepared force, once.
    void LaunchObject();
    /// Back to `startPos`, the body kinematic, no force prepared; isLaunched is kept.
    void RestartObject();

    static void Describe(TypeBuilder<ObjectLaunch>& type);

protected:
    void OnStart() override;
};

}  // namespace ck
