/*
 * Keeps a prepared force between aiming and throwing: SetLaunchForce replaces `newLaunchForce` on
 * each call, and LaunchObject applies whatever it holds at that moment. `isLaunched` blocks a
 * second throw and is not cleared here, even by RestartObject.
 */
#include "casualkit/behaviours/ObjectLaunch.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void ObjectLaunch::OnStart() {
    // Where RestartObject puts the object back: where it stood when the component first ran.
    startPos = GetTransform().Position();
}

void ObjectLaunch::SetLaunchForce(const Vec3& launchForce) {
    // A vertical drag throws both up and forward: the z force comes from the drag's y; its z is unused.
    const Vec3 force{-launchMultiplier.x * launchForce.x, -launchMultiplier.y * launchForce.y,
                     -launchMultiplier.z * launchForce.y};
    // With the default fields, a drag of (1, -3, 0) gives (-500, 1500, 1500), cut to (-500, 1000,
    // 1000). The maximum must not be negative on an axis, or the lower bound would lie above the
    // upper.
    newLaunchForce = glm::clamp(force, -launchMaxForce, launchMaxForce);
    updateLaunchForce.Invoke(newLaunchForce);
}

void ObjectLaunch::LaunchObject() {
    RigidBody* body = objRigidBody.Get();
    if (body == nullptr || isLaunched) {
        return;
    }
    // Set only once a body is found, so a call without one does not use up the throw.
    isLaunched = true;
    // A kinematic body ignores forces, so it is released before the push.
    body->isKinematic = false;
    body->AddForce(newLaunchForce);
}

void ObjectLaunch::RestartObject() {
    GetTransform().SetPosition(startPos);
    if (RigidBody* body = objRigidBody.Get()) {
        body->isKinematic = true;
    }
    // Listeners of `updateLaunchForce` are not told of this zero; they next hear from
    // SetLaunchForce.
    newLaunchForce = Vec3(0);
}

void ObjectLaunch::Describe(TypeBuilder<ObjectLaunch>& type) {
    type.Doc("Throws a body once with a bounded force made from a drag vector.");
    type.Field("objRigidBody", &ObjectLaunch::objRigidBody).Doc("The body thrown; without one nothing is.");
    type.Field("launchMultiplier", &ObjectLaunch::launchMultiplier)
        .Doc("Force per unit of drag, per axis (z is fed by the drag's y). Default (500, 500, 500).");
    type.Field("launchMaxForce", &ObjectLaunch::launchMaxForce)
        .Unit("N")
        .Doc("Bound of each force axis, both signs. Default (1000, 1000, 1000).");
    type.Field("newLaunchForce", &ObjectLaunch::newLaunchForce)
        .Unit("N")
        .Doc("The force the next launch applies.");
    type.Field("updateLaunchForce", &ObjectLaunch::updateLaunchForce)
        .Doc("Called with the prepared force after each SetLaunchForce (an aim arrow, a power bar).");
    type.Field("isLaunched", &ObjectLaunch::isLaunched)
        .Doc("The object has been thrown; it is thrown once only.");
    type.Field("startPos", &ObjectLaunch::startPos)
        .Doc("World position RestartObject returns to: where the object stood when the component first ran.");
    type.Operation("SetLaunchForce", &ObjectLaunch::SetLaunchForce);
    type.Operation("LaunchObject", &ObjectLaunch::LaunchObject);
    type.Operation("RestartObject", &ObjectLaunch::RestartObject);
}

}  // namespace ck
