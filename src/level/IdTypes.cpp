/*
 * Adds the id-matching records and components to the type registry in one call.
 */
#include "casualkit/level/IdTypes.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/level/IdCheckerController.h"
#include "casualkit/level/IdCollider.h"
#include "casualkit/level/IdData.h"
#include "casualkit/level/IdDisplayController.h"
#include "casualkit/level/IdHolder.h"
#include "casualkit/level/IdItemDisplay.h"

namespace ck {

// The plain records come first, then the components that hold or refer to them. A new id-matching
// type needs its own line here.
void RegisterIdTypes(TypeRegistry& registry) {
    registry.Add<IdData>();
    registry.Add<IdEvents>();
    registry.Add<IntEvents>();
    registry.Add<IdHolder>();
    registry.Add<IdItemDisplay>();
    registry.Add<IdDisplayController>();
    registry.Add<IdCheckerController>();
    registry.Add<IdCollider>();
}

}  // namespace ck
