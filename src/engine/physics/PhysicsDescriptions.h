#pragma once

namespace ck {

class TypeRegistry;

/// Registers the physics components (RigidBody, the colliders, the joints) and the physics
/// enumerations (ForceMode, RigidBodyConstraints, CapsuleDirection) for scene files.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace ck
