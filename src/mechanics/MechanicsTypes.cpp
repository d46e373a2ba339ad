#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/mechanics/Fwd.h"
#include "casualkit/mechanics/RagdollHandler.h"
#include "casualkit/mechanics/RigidBodyCollideHelper.h"
#include "casualkit/mechanics/RigidBodyUtility.h"

namespace ck {

void RegisterMechanicsTypes(TypeRegistry& registry) {
    registry.Add<RigidBodyUtility>();
    registry.Add<RigidBodyCollideHelper>();
    registry.Add<RagdollHandler>();
}

}  // namespace ck
