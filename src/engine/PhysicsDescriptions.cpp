/*
 * Registers the physics enumerations and components with the type registry, which pairs text names
 * with the enumerators and adds each component by its type.
 */
#include "engine/PhysicsDescriptions.h"

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/CharacterJoint.h"
#include "engine/FixedJoint.h"
#include "engine/MeshCollider.h"
#include "engine/RigidBody.h"
#include "engine/SphereCollider.h"
#include "engine/SpringJoint.h"
#include "engine/TypeBuilder.h"

namespace ck {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // Each pair ties a text name to an enumerator. The table is written by hand, so an enumerator
    // added to ForceMode needs a pair here too.
    registry.Enum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                           {"Acceleration", ForceMode::Acceleration},
                                           {"Impulse", ForceMode::Impulse},
                                           {"VelocityChange", ForceMode::VelocityChange}});
    using C = RigidBodyConstraints;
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
    // CapsuleCollider::LocalBounds casts the direction to an axis index from 0 to 2, so the
    // numbers behind X, Y and Z matter there; the order of this list does not affect that cast.
    registry.Enum<CapsuleDirection>("CapsuleDirection",
                                    {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    // A new physics component needs its own line here and its header included above.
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
