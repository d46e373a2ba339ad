/*
 * Registers the physics enumerations and the concrete physics components with a type registry,
 * under the names that scene files use. The abstract bases Collider and Joint are not added
 * themselves; derived types name them in their Describe functions. ColliderShape and JointKind are
 * left out too, since constructors set them and they are not designer fields.
 */
#include "casualkit/engine/physics/PhysicsDescriptions.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/BoxCollider.h"
#include "casualkit/engine/physics/CapsuleCollider.h"
#include "casualkit/engine/physics/CharacterJoint.h"
#include "casualkit/engine/physics/FixedJoint.h"
#include "casualkit/engine/physics/MeshCollider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/physics/SphereCollider.h"
#include "casualkit/engine/physics/SpringJoint.h"

namespace ck {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // The strings are the names used in files, separate from the C++ enumerators: renaming one
    // here changes what a scene file has to say.
    registry.Enum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                           {"Acceleration", ForceMode::Acceleration},
                                           {"Impulse", ForceMode::Impulse},
                                           {"VelocityChange", ForceMode::VelocityChange}});
    using C = RigidBodyConstraints;
    // Group names such as FreezePosition stand beside the single-axis ones, so a file can name a
    // whole group in one word.
    registry.Enum<C>("RigidBodyConstraints", {{"None", C::None},
                                              {"FreezePositionX", C::FreezePositionX},
                                              {"FreezePositionY", C::FreezePositionY},
                                              {"FreezePositionZ", C::FreezePositionZ},
                                              {"FreezeRotationX", C::FreezeRotationX},
                                              {"FreezeRotationY", C::FreezeRotationY},
                                              {"FreezeRotationZ", C::FreezeRotationZ},
                                              {"FreezePosition", C::FreezePosition},
                                              {"FreezeRotation", C::FreezeRotation},
                                              {"FreezeAll", C::FreezeAll}});
    // The type of CapsuleCollider::direction.
    registry.Enum<CapsuleDirection>(
        "CapsuleDirection",
        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    // A new concrete physics component needs its own line here.
    registry.Add<RigidBody>();
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<MeshCollider>();
    registry.Add<SpringJoint>();
    registry.Add<CharacterJoint>();
    registry.Add<FixedJoint>();
}

}  // namespace ck
