/*
 * Passes jumps, forces, torque and gravity changes on to the object most recently reported by a
 * collision. The report stores that object's utility and then runs an event list, whose wired
 * actions read the stored reference. The report therefore has to come first, and each new one
 * redirects later actions to the new object. Random forces take an extra step that moves small
 * values out of a per-axis dead range.
 */
#include "casualkit/mechanics/RigidBodyCollideHelper.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/mechanics/RigidBodyUtility.h"
#include "casualkit/platform/Log.h"

namespace ck {
namespace {

// Exactly 0 belongs to the lower side: with bounds 0 and 3 it stays 0, while 1 becomes 3 and -1 is
// left alone. With both bounds 0, every value passes unchanged.
float DeadRangeAxis(float value, float lower, float upper) {
    // This branch can only produce a negative number, since lower < value ≤ 0, so the second test
    // never moves the same value again.
    if (value <= 0 && lower < value) {
        value = lower;
    }
    if (value > 0 && value < upper) {
        value = upper;
    }
    return value;
}

}  // namespace

void RigidBodyCollideHelper::ApplyEventOnCollidedUtility(SceneObject* targetObj) {
    // Assigned even when the result is null, so that actions after a failed report do not act on
    // the previous object.
    collidedRigidBody = targetObj != nullptr ? targetObj->GetComponent<RigidBodyUtility>() : nullptr;
    if (targetObj == nullptr) {
        Log::Error("RigidBodyCollideHelper on {0}: no collided object to take a RigidBodyUtility from",
                   GetObject().Path());
    } else if (!collidedRigidBody) {
        Log::Error("RigidBodyCollideHelper on {0}: {1} has no RigidBodyUtility", GetObject().Path(),
                   targetObj->Path());
    }
    // Runs after both error cases too. Helper actions wired here then find no utility and do
    // nothing, but other wired actions still happen.
    OnCollide.Invoke();
}

void RigidBodyCollideHelper::ApplyJump() {
    // The reference is resolved afresh in each action, because a call may come long after the
    // report or before any.
    if (RigidBodyUtility* utility = collidedRigidBody.Get()) {
        utility->Jump();
    }
}

void RigidBodyCollideHelper::ApplyForce() {
    if (RigidBodyUtility* utility = collidedRigidBody.Get()) {
        utility->ApplyForce(minForceValue, forceMode);
    }
}

void RigidBodyCollideHelper::ApplyTorque(const std::string& torqueForce) {
    if (RigidBodyUtility* utility = collidedRigidBody.Get()) {
        // Unlike the force actions, forceMode is not passed along here.
        utility->ApplyTorque(GameUtilities::StringToVector3(torqueForce));
    }
}

void RigidBodyCollideHelper::ApplyRandomForce() {
    if (RigidBodyUtility* utility = collidedRigidBody.Get()) {
        // The dead range is applied after the random pick, so the result can lie outside the two
        // corners: with corners at -1 and 1 and a dead range from -2 to 2, a pick of 0.5 is
        // applied as 2.
        utility->ApplyForce(ApplyDeadRange(MathUtility::RandomizeVector(minForceValue, maxForceValue)),
                            forceMode);
    }
}

void RigidBodyCollideHelper::ApplyDirectionalForce() {
    if (RigidBodyUtility* utility = collidedRigidBody.Get()) {
        // The product is taken per axis, not as a length along the facing: (0, 5, 10) with forward
        // (0, 0, 1) gives (0, 0, 10), and the y part is lost.
        utility->ApplyForce(minForceValue * GetTransform().Forward(), forceMode);
    }
}

void RigidBodyCollideHelper::NullifyAllForce() {
    if (RigidBodyUtility* utility = collidedRigidBody.Get()) {
        // Clearing the velocity alone would let gravity set the body moving again, so both are
        // changed. Gravity stays off until something such as SetGravity(true) turns it back on.
        utility->SetVelocity(Vec3(0));
        utility->SetUseGravity(false);
    }
}

void RigidBodyCollideHelper::SetGravity(bool newGravity) {
    if (RigidBodyUtility* utility = collidedRigidBody.Get()) {
        utility->SetUseGravity(newGravity);
    }
}

Vec3 RigidBodyCollideHelper::ApplyDeadRange(const Vec3& force) const {
    // The axes are treated independently, so the direction of the force can change as well as its
    // size: with bounds -2 and 2, (0.5, 3, 0.5) becomes (2, 3, 2).
    return {DeadRangeAxis(force.x, minDeadRange.x, maxDeadRange.x),
            DeadRangeAxis(force.y, minDeadRange.y, maxDeadRange.y),
            DeadRangeAxis(force.z, minDeadRange.z, maxDeadRange.z)};
}

void RigidBodyCollideHelper::Describe(TypeBuilder<RigidBodyCollideHelper>& type) {
    type.Doc("Applies jumps and forces to the RigidBodyUtility of whatever a collision reported.");
    type.Field("OnCollide", &RigidBodyCollideHelper::OnCollide)
        .Doc("Run each time a collided object is reported; wire the helper's actions here.");
    type.Field("minForceValue", &RigidBodyCollideHelper::minForceValue)
        .Doc(
            "The force of ApplyForce and ApplyDirectionalForce, and the low corner of ApplyRandomForce. "
            "Default (0, 0, 0).");
    type.Field("maxForceValue", &RigidBodyCollideHelper::maxForceValue)
        .Doc("The high corner of ApplyRandomForce. Default (0, 0, 0).");
    type.Field("minDeadRange", &RigidBodyCollideHelper::minDeadRange)
        .Doc(
            "Per axis, the value a random force of 0 or less (and above this bound) is pushed down to. "
            "Default (0, 0, 0).");
    type.Field("maxDeadRange", &RigidBodyCollideHelper::maxDeadRange)
        .Doc(
            "Per axis, the value a random force above 0 and below this bound is pushed up to. Default (0, 0, "
            "0).");
    type.Field("forceMode", &RigidBodyCollideHelper::forceMode)
        .Doc("Force mode of every force applied. Default Force.");
    type.Operation("ApplyEventOnCollidedUtility", &RigidBodyCollideHelper::ApplyEventOnCollidedUtility);
    type.Operation("ApplyJump", &RigidBodyCollideHelper::ApplyJump);
    type.Operation("ApplyForce", &RigidBodyCollideHelper::ApplyForce);
    type.Operation("ApplyTorque", &RigidBodyCollideHelper::ApplyTorque);
    type.Operation("ApplyRandomForce", &RigidBodyCollideHelper::ApplyRandomForce);
    type.Operation("ApplyDirectionalForce", &RigidBodyCollideHelper::ApplyDirectionalForce);
    type.Operation("NullifyAllForce", &RigidBodyCollideHelper::NullifyAllForce);
    type.Operation("SetGravity", &RigidBodyCollideHelper::SetGravity);
    // Declares the Invoke made inside ApplyEventOnCollidedUtility. Both names are plain text, so
    // renaming the operation or the field means changing them here as well.
    type.RunsList("ApplyEventOnCollidedUtility", "OnCollide");
}

}  // namespace ck
