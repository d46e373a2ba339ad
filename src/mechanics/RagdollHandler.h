#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

class Collider;
class RigidBody;

/// Switches a character between its animated main body and ragdoll physics, and throws its bones.
///
/// | state        | main body | main collider | other bones | other colliders |
/// |--------------|-----------|---------------|-------------|-----------------|
/// | ragdoll off  | dynamic   | on            | kinematic   | off             |
/// | ragdoll on   | kinematic | off           | dynamic     | on              |
///
/// Ragdoll off is SetRigidBodyState(true) with SetColliderState(false); ragdoll on is the opposite.
/// The handler starts with the ragdoll off. An empty bone or collider list is filled with every
/// rigid body or collider of the object and its active children before it is used.
class RagdollHandler : public Component {
public:
    // Designer fields: documented in Describe (RagdollHandler.cpp).
    Ref<RigidBody> mainBody;
    Ref<Collider> mainCollider;
    std::vector<Ref<RigidBody>> bones;
    std::vector<Ref<Collider>> colliders;

    /// Every bone but the main body kinematic = `newState`; the main body the opposite.
    void SetRigidBodyState(bool newState);
    /// Every collider but the main one enabled = `newState`; the main one the opposite.
    void SetColliderState(bool newState);
    /// Refills both lists from the object and its children, then switches the ragdoll off.
    void ReinitializeBones();
    /// Adds the plain force "x y z" to every bone but the main body.
    void LaunchBones(const std::string& newLaunchForce);
    void LaunchBones(const Vec3& newLaunchForce);

    static void Describe(TypeBuilder<RagdollHandler>& type);

protected:
    void OnCreate() override;

private:
    void FillBones();
    void FillColliders();
};

}  // namespace ck
