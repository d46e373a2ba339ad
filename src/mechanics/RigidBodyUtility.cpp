/*
 * Turns designer calls into forces, velocities and gravity changes on one rigid body, and tracks
 * whether the object stands on ground. Operations that act on the body fetch it through BodyFor,
 * which logs when there is none; the physics tick and the ground ray read targetRigidBody directly
 * and stay silent. Delayed operations are routines that wait and then call the immediate version.
 * A ground contact sets isGrounded at once, while the end of a contact only starts GroundCheckCR,
 * whose id in groundCR lets the next ground contact cancel it.
 */
#include "casualkit/mechanics/RigidBodyUtility.h"

#include "casualkit/core/AudioManager.h"
#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/Collision.h"
#include "casualkit/engine/physics/Physics.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace ck {
namespace {

// How long a body may be off every contact before the ray decides it left the ground: long enough
// to ride over the seam between two floor tiles.
constexpr float kGroundCheckDelay = 0.1f;
constexpr std::string_view kGroundTag = "Ground";

// Looks for a case-sensitive part of the tag: "Ground2" and "IceGround" match, "ground" does not.
bool HasGroundTag(const SceneObject& object) {
    return object.Tag().find(kGroundTag) != std::string::npos;
}

}  // namespace

// The physics tick and the ground ray do not go through BodyFor, so the object's own body is
// filled in here for them.
void RigidBodyUtility::OnStart() {
    TakeOwnBodyWhenUnset();
}

// Fills only an unset reference, so a body chosen by the designer is kept. While none is found,
// the next call looks again.
void RigidBodyUtility::TakeOwnBodyWhenUnset() {
    if (!targetRigidBody) {
        targetRigidBody = GetComponent<RigidBody>();
    }
}

RigidBody* RigidBodyUtility::BodyFor(std::string_view operation) {
    // Also here: a designer action may come before the first start (from another component's
    // creation).
    TakeOwnBodyWhenUnset();
    RigidBody* body = targetRigidBody.Get();
    if (body == nullptr) {
        Log::Error("RigidBodyUtility on {0}: {1} needs a rigid body; targetRigidBody is not set",
                   GetObject().Path(), operation);
    }
    return body;
}

void RigidBodyUtility::Jump() {
    RigidBody* body = BodyFor("Jump");
    if (body == nullptr) {
        return;
    }
    // The direction comes from this object's transform, even when targetRigidBody belongs to
    // another object. With forward (0.6, 0, 0.8) and jumpForce (5, 10, 5) the applied force is (3,
    // 10, 4).
    const Vec3 forward = GetTransform().Forward();
    body->AddForce({jumpForce.x * forward.x, jumpForce.y, jumpForce.z * forward.z}, jumpType);
    body->AddTorque(jumpTorque);
    AppliedForce();
    if (!jumpSfx.empty()) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlayAudio(jumpSfx);
        }
    }
    onJump.Invoke();
}

// The text overload and the delayed force both end here, so onAppliedForce follows them too;
// ApplyTorque and ApplyAngular do not raise it.
void RigidBodyUtility::ApplyForce(const Vec3& force, ForceMode forceMode) {
    RigidBody* body = BodyFor("ApplyForce");
    if (body == nullptr) {
        return;
    }
    body->AddForce(force, forceMode);
    AppliedForce();
}

void RigidBodyUtility::ApplyForce(const std::string& force) {
    ApplyForce(GameUtilities::StringToVector3(force), ForceMode::Force);
}

void RigidBodyUtility::DelayApplyForce(const std::string& data) {
    // Splits at the first underscore: "1.5_0 10 0" gives a delay of 1.5 and the force text "0 10
    // 0". Text without an underscore leaves the delay empty and ends in the error below.
    const std::size_t split = data.find('_');
    const std::optional<float> delay =
        split == std::string::npos ? std::nullopt : GameUtilities::TryParseFloat(data.substr(0, split));
    // An endless or undefined wait would hold the force for ever: not a delay a designer meant.
    if (!delay || !std::isfinite(*delay)) {
        Log::Error("RigidBodyUtility on {0}: DelayApplyForce takes \"<seconds>_<x y z>\", not \"{1}\"",
                   GetObject().Path(), data);
        return;
    }
    StartRoutine(DelayApplyForceCR(*delay, GameUtilities::StringToVector3(data.substr(split + 1))));
}

// Both parameters are taken by value, since the routine goes on after the caller's arguments are
// gone. The body is looked up only after the wait.
Routine RigidBodyUtility::DelayApplyForceCR(float delay, Vec3 force) {
    co_await WaitForSeconds{delay};
    ApplyForce(force, ForceMode::Force);
}

void RigidBodyUtility::ApplyAngular(const std::string& delta) {
    if (RigidBody* body = BodyFor("ApplyAngular")) {
        body->SetAngularVelocity(body->AngularVelocity() + GameUtilities::StringToVector3(delta));
    }
}

void RigidBodyUtility::ApplyTorque(const Vec3& torque) {
    if (RigidBody* body = BodyFor("ApplyTorque")) {
        body->AddTorque(torque);
    }
}

void RigidBodyUtility::SetVelocity(const Vec3& newVelocity) {
    if (RigidBody* body = BodyFor("SetVelocity")) {
        body->SetVelocity(newVelocity);
    }
}

void RigidBodyUtility::MultiplyVelocity(float multiplier) {
    if (RigidBody* body = BodyFor("MultiplyVelocity")) {
        // A factor of 0.5 halves the speed and keeps the direction, 0 stops the body and a
        // negative one reverses it.
        body->SetVelocity(body->Velocity() * multiplier);
    }
}

void RigidBodyUtility::MultiplyAngularVeloctiy(float multiplier) {
    if (RigidBody* body = BodyFor("MultiplyAngularVeloctiy")) {
        body->SetAngularVelocity(body->AngularVelocity() * multiplier);
    }
}

void RigidBodyUtility::StopRigidBody() {
    if (RigidBody* body = BodyFor("StopRigidBody")) {
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
}

void RigidBodyUtility::SetUseGravity(bool willGravity) {
    if (RigidBody* body = BodyFor("SetUseGravity")) {
        body->useGravity = willGravity;
    }
}

void RigidBodyUtility::DelayActivateGravity(float delay) {
    // Each call starts its own routine and cancels none. Activating after 2 s and deactivating
    // after 1 s, called together, switches gravity off at 1 s and on again at 2 s.
    StartRoutine(DelaySetGravityCR(delay, true));
}

void RigidBodyUtility::DelayDeactivateGravity(float delay) {
    StartRoutine(DelaySetGravityCR(delay, false));
}

Routine RigidBodyUtility::DelaySetGravityCR(float delay, bool willGravity) {
    co_await WaitForSeconds{delay};
    SetUseGravity(willGravity);
}

void RigidBodyUtility::AppliedForce() {
    if (isActive) {
        onAppliedForce.Invoke();
    }
}

void RigidBodyUtility::DisableGroundCheckTemp(float duration) {
    // While this is off, IsGroundContact accepts any contact. The routine ends by setting it to
    // true, whatever it was before the call.
    checkGround = false;
    StartRoutine(DisableGroundCheckCR(duration));
}

Routine RigidBodyUtility::DisableGroundCheckCR(float duration) {
    co_await WaitForSeconds{duration};
    checkGround = true;
}

void RigidBodyUtility::OnPhysicsTick() {
    // Runs before the step: the extra gravity of a falling body goes into the step about to come.
    // A body that gravity does not move (switched off, kinematic) gets none of it either.
    RigidBody* body = targetRigidBody.Get();
    if (body == nullptr || !body->useGravity || body->isKinematic) {
        return;
    }
    const Vec3 velocity = body->Velocity();
    if (velocity.y < 0) {
        // The step applies normal gravity itself, so only the part of the factor above 1 is added
        // here. With gravity -10, fallMultiplier 2.5 and a step of 0.02 s, y changes by -10 * 1.5
        // * 0.02 = -0.3.
        body->SetVelocity(velocity + Physics::Gravity() * (fallMultiplier - 1) * Time::FixedDelta());
    }
}

bool RigidBodyUtility::IsGroundContact(const Collision& collision) const {
    return !checkGround || (collision.object != nullptr && HasGroundTag(*collision.object));
}

void RigidBodyUtility::OnContactStay(const Collision& collision) {
    if (!IsGroundContact(collision)) {
        return;
    }
    // A check still pending from an earlier exit could otherwise raise onExitGround although the
    // body touches ground again.
    if (groundCR != 0) {
        StopRoutine(groundCR);
        groundCR = 0;
    }
    isGrounded = true;
    onLanded.Invoke();
}

void RigidBodyUtility::OnContactExit(const Collision& /*collision*/) {
    // Restarting counts the delay from the latest exit: exits at 0 s and 0.06 s, with no ground
    // contact between or after, put the ray at 0.16 s.
    if (groundCR != 0) {
        StopRoutine(groundCR);
    }
    groundCR = StartRoutine(GroundCheckCR());
}

Routine RigidBodyUtility::GroundCheckCR() {
    co_await WaitForSeconds{kGroundCheckDelay};
    // Cleared first because this routine is past its wait: a contact or an exit from here on must
    // not try to stop it.
    groundCR = 0;
    if (GroundBelow()) {
        co_return;
    }
    // The event comes before the field changes, so onExitGround listeners do not yet see
    // isGrounded cleared by this check.
    onExitGround.Invoke();
    isGrounded = false;
}

bool RigidBodyUtility::GroundBelow() const {
    const RigidBody* body = targetRigidBody.Get();
    const std::vector<RaycastHit> hits = Physics::RaycastAll(GetTransform().Position(), -math::kUp, kInfinity,
                                                             kAllLayers, TriggerQuery::Ignore);
    // The first hit that is not the body's own decides, which relies on the hits coming nearest
    // first. An untagged crate above a ground-tagged floor therefore gives false.
    for (const RaycastHit& hit : hits) {
        // The body's own colliders (a compound's feet below its centre) are not what it stands on.
        const bool own = body != nullptr ? hit.collider->AttachedRigidBody() == body
                                         : &hit.collider->GetObject() == &GetObject();
        if (!own) {
            return HasGroundTag(hit.Object());
        }
    }
    // No hit, or hits on own colliders only, counts as no ground.
    return false;
}

void RigidBodyUtility::Describe(TypeBuilder<RigidBodyUtility>& type) {
    type.Doc(
        "Designer actions on a physics body: jumps, forces, velocity, gravity, faster falling and ground "
        "detection.");
    type.Field("targetRigidBody", &RigidBodyUtility::targetRigidBody)
        .Doc("The body acted on; the object's own when not set.");
    type.Field("onLanded", &RigidBodyUtility::onLanded)
        .Doc("Run on every physics step the object touches ground.");
    type.Field("onExitGround", &RigidBodyUtility::onExitGround)
        .Doc("Run when the object left its contacts 0.1 s ago and no ground-tagged object is below it.");
    type.Field("onAppliedForce", &RigidBodyUtility::onAppliedForce)
        .Doc("Run after a force or a jump is applied, while isActive.");
    type.Field("onJump", &RigidBodyUtility::onJump).Doc("Run after each jump.");
    type.Field("fallMultiplier", &RigidBodyUtility::fallMultiplier)
        .Doc(
            "Gravity factor while the body falls: 1 changes nothing, 2 doubles gravity on the way down. "
            "Default 1.");
    type.Field("checkGround", &RigidBodyUtility::checkGround)
        .Doc(
            "Only contacts with objects whose tag contains Ground count as landing; otherwise any contact "
            "does. Default false.");
    // No method of this component applies it; the scaling is left to the explosion that reads it.
    type.Field("incomingExplodeMultiplier", &RigidBodyUtility::incomingExplodeMultiplier)
        .Doc("Scales explosions that hit this body: x the horizontal push, y the vertical. Default (1, 1).");
    type.Field("jumpForce", &RigidBodyUtility::jumpForce)
        .Doc(
            "Jump force; x and z are scaled by the object's forward direction, y is used as it is. Default "
            "(0, 0, 0).");
    type.Field("jumpTorque", &RigidBodyUtility::jumpTorque)
        .Doc("Torque added on a jump, about the world axes. Default (0, 0, 0).");
    type.Field("jumpType", &RigidBodyUtility::jumpType).Doc("Force mode of the jump force. Default Force.");
    type.Field("jumpSfx", &RigidBodyUtility::jumpSfx)
        .Doc("Sound id played through the audio manager on a jump; none when empty. Default empty.");
    type.Field("isGrounded", &RigidBodyUtility::isGrounded).Doc("Last ground state. Default true.");
    type.Field("isActive", &RigidBodyUtility::isActive).Doc("Whether onAppliedForce is run. Default true.");
    type.Operation("Jump", &RigidBodyUtility::Jump);
    // ApplyForce is overloaded, so the cast picks the text version; the one with a ForceMode is
    // not offered as an operation.
    type.Operation("ApplyForce", static_cast<void (RigidBodyUtility::*)(const std::string&)>(
                                     &RigidBodyUtility::ApplyForce));
    type.Operation("DelayApplyForce", &RigidBodyUtility::DelayApplyForce);
    type.Operation("ApplyAngular", &RigidBodyUtility::ApplyAngular);
    type.Operation("ApplyTorque", &RigidBodyUtility::ApplyTorque);
    type.Operation("SetVelocity", &RigidBodyUtility::SetVelocity);
    type.Operation("MultiplyVelocity", &RigidBodyUtility::MultiplyVelocity);
    type.Operation("MultiplyAngularVeloctiy", &RigidBodyUtility::MultiplyAngularVeloctiy);
    type.Operation("StopRigidBody", &RigidBodyUtility::StopRigidBody);
    type.Operation("SetUseGravity", &RigidBodyUtility::SetUseGravity);
    type.Operation("DelayActivateGravity", &RigidBodyUtility::DelayActivateGravity);
    type.Operation("DelayDeactivateGravity", &RigidBodyUtility::DelayDeactivateGravity);
    type.Operation("AppliedForce", &RigidBodyUtility::AppliedForce);
    type.Operation("SetIsActive", &RigidBodyUtility::SetIsActive);
    type.Operation("SetFallMultiplier", &RigidBodyUtility::SetFallMultiplier);
    type.Operation("DisableGroundCheckTemp", &RigidBodyUtility::DisableGroundCheckTemp);
}

}  // namespace ck
