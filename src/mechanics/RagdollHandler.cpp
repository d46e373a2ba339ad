/*
 * Switches a character between one main body and a set of ragdoll bones by flipping kinematic
 * flags and collider states in opposite directions. Bodies and colliders are switched by separate
 * calls, so a full change takes both, with opposite arguments. Both work on lists that are filled
 * from the hierarchy when found empty and then kept, so a changed hierarchy needs an explicit
 * refill. Launching uses the same bone list but does not fill it.
 */
#include "casualkit/mechanics/RagdollHandler.h"

#include "casualkit/core/GameUtilities.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

namespace ck {

void RagdollHandler::OnCreate() {
    // The arguments differ because true means kinematic for bodies but enabled for colliders:
    // bones are frozen and their colliders off.
    SetRigidBodyState(true);
    SetColliderState(false);
}

void RagdollHandler::FillBones() {
    bones.clear();
    // The search can also return the main body, so the methods that use the list compare each
    // entry with mainBody.
    for (RigidBody* body : GetObject().GetComponentsInChildren<RigidBody>()) {
        bones.emplace_back(body);
    }
}

void RagdollHandler::FillColliders() {
    colliders.clear();
    for (Collider* collider : GetObject().GetComponentsInChildren<Collider>()) {
        colliders.emplace_back(collider);
    }
}

void RagdollHandler::SetRigidBodyState(bool newState) {
    // A list that already has entries is used as it is, whether set by a designer or filled
    // earlier.
    if (bones.empty()) {
        FillBones();
    }
    // Logged without returning, so the main body is still switched below.
    if (bones.empty()) {
        Log::Error("RagdollHandler on {0}: no bones; neither the object nor its children have a rigid body",
                   GetObject().Path());
    }
    RigidBody* main = mainBody.Get();
    if (main == nullptr) {
        Log::Error("RagdollHandler on {0}: mainBody is not set", GetObject().Path());
    }
    for (const Ref<RigidBody>& bone : bones) {
        RigidBody* body = bone.Get();
        // With mainBody unset, main is null and every bone that resolves takes newState.
        if (body != nullptr && body != main) {
            body->isKinematic = newState;
        }
    }
    // The main body is set outside the loop because a hand-made bone list need not contain it.
    if (main != nullptr) {
        main->isKinematic = !newState;
    }
}

void RagdollHandler::SetColliderState(bool newState) {
    // Unlike the bones, a collider list that stays empty after the search is not reported.
    if (colliders.empty()) {
        FillColliders();
    }
    Collider* main = mainCollider.Get();
    if (main == nullptr) {
        Log::Error("RagdollHandler on {0}: mainCollider is not set", GetObject().Path());
    }
    for (const Ref<Collider>& entry : colliders) {
        Collider* collider = entry.Get();
        if (collider != nullptr && collider != main) {
            collider->SetEnabled(newState);
        }
    }
    if (main != nullptr) {
        main->SetEnabled(!newState);
    }
}

void RagdollHandler::ReinitializeBones() {
    // Both lists are refilled unconditionally, so entries chosen by hand are replaced by what the
    // hierarchy holds now. The two state calls then bring newly found parts into the ragdoll-off
    // state.
    FillBones();
    FillColliders();
    SetRigidBodyState(true);
    SetColliderState(false);
}

void RagdollHandler::LaunchBones(const std::string& newLaunchForce) {
    LaunchBones(GameUtilities::StringToVector3(newLaunchForce));
}

void RagdollHandler::LaunchBones(const Vec3& newLaunchForce) {
    // The list is normally filled by OnCreate. The bones are dynamic only after
    // SetRigidBodyState(false), so that call belongs before a launch.
    if (bones.empty()) {
        Log::Error("RagdollHandler on {0}: no bones to launch", GetObject().Path());
        return;
    }
    const RigidBody* main = mainBody.Get();
    for (const Ref<RigidBody>& bone : bones) {
        RigidBody* body = bone.Get();
        if (body != nullptr && body != main) {
            // Each bone gets the full vector, not a share of it: a force of 100 on 10 bones adds
            // 1000 in total.
            body->AddForce(newLaunchForce);
        }
    }
}

void RagdollHandler::Describe(TypeBuilder<RagdollHandler>& type) {
    type.Doc(
        "Switches a character between its animated main body and ragdoll physics, and throws its bones.");
    type.Field("mainBody", &RagdollHandler::mainBody)
        .Doc(
            "The rigid body of the animated character: moving while the ragdoll is off, kinematic while it "
            "is on.");
    type.Field("mainCollider", &RagdollHandler::mainCollider)
        .Doc("The collider of the animated character: on while the ragdoll is off, off while it is on.");
    type.Field("bones", &RagdollHandler::bones)
        .Doc("The ragdoll's rigid bodies; every body of the object and its children when empty.");
    type.Field("colliders", &RagdollHandler::colliders)
        .Doc("The ragdoll's colliders; every collider of the object and its children when empty.");
    type.Operation("SetRigidBodyState", &RagdollHandler::SetRigidBodyState);
    type.Operation("SetColliderState", &RagdollHandler::SetColliderState);
    type.Operation("ReinitializeBones", &RagdollHandler::ReinitializeBones);
    // LaunchBones is overloaded, so the cast is needed to pick the text version for the operation.
    type.Operation("LaunchBones",
                   static_cast<void (RagdollHandler::*)(const std::string&)>(&RagdollHandler::LaunchBones));
}

}  // namespace ck
