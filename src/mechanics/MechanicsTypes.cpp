/*
 * Adds the mechanics component types to the registry the caller passes in, one Add per component.
 * It keeps no state of its own; the registry is the only thing it changes.
 */
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/mechanics/BurstObject.h"
#include "casualkit/mechanics/CableLine.h"
#include "casualkit/mechanics/CollidedObjects.h"
#include "casualkit/mechanics/ConveyorBelt.h"
#include "casualkit/mechanics/Deflector.h"
#include "casualkit/mechanics/Destructor.h"
#include "casualkit/mechanics/DrawBridge.h"
#include "casualkit/mechanics/Explosion.h"
#include "casualkit/mechanics/FusedBomb.h"
#include "casualkit/mechanics/Fwd.h"
#include "casualkit/mechanics/Geyser.h"
#include "casualkit/mechanics/GlobalForce.h"
#include "casualkit/mechanics/Inflate.h"
#include "casualkit/mechanics/Launcher.h"
#include "casualkit/mechanics/LineRendererHandler.h"
#include "casualkit/mechanics/Magnet.h"
#include "casualkit/mechanics/MainDestructorBody.h"
#include "casualkit/mechanics/MoveToPhysicsScene.h"
#include "casualkit/mechanics/PropelForward.h"
#include "casualkit/mechanics/RagdollHandler.h"
#include "casualkit/mechanics/RigidBodyCollideHelper.h"
#include "casualkit/mechanics/RigidBodyUtility.h"
#include "casualkit/mechanics/RotateToVelocity.h"
#include "casualkit/mechanics/Wind.h"

namespace ck {

// Add is a template instantiated with each component class, so a new component needs both its
// header among the includes above and a line here. The components' own headers bring in just the
// forward declaration of TypeBuilder, which is why the full header is included in this file.
void RegisterMechanicsTypes(TypeRegistry& registry) {
    // RigidBodyUtility is listed ahead of RigidBodyCollideHelper, which refers to it, as
    // Destructor is ahead of MainDestructorBody further down.
    registry.Add<RigidBodyUtility>();
    registry.Add<RigidBodyCollideHelper>();
    registry.Add<RagdollHandler>();
    registry.Add<CollidedObjects>();
    registry.Add<LineRendererHandler>();
    registry.Add<CableLine>();
    registry.Add<MoveToPhysicsScene>();
    registry.Add<Explosion>();
    registry.Add<Destructor>();
    registry.Add<MainDestructorBody>();
    registry.Add<FusedBomb>();
    registry.Add<BurstObject>();
    registry.Add<Magnet>();
    registry.Add<ConveyorBelt>();
    registry.Add<Launcher>();
    registry.Add<Deflector>();
    registry.Add<GlobalForce>();
    registry.Add<Wind>();
    registry.Add<Inflate>();
    registry.Add<PropelForward>();
    registry.Add<RotateToVelocity>();
    registry.Add<Geyser>();
    registry.Add<DrawBridge>();
}

}  // namespace ck
