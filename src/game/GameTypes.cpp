/*
 * Fills one registry by calling each module's own registration function, the engine's first. The
 * calls below give the full order: combat, mechanics and control come between services and
 * behaviours, ai comes between behaviours and visuals, and spawning is last. A new module needs
 * its call added here.
 */
#include "casualkit/game/GameTypes.h"

#include "casualkit/ai/Fwd.h"
#include "casualkit/behaviours/Fwd.h"
#include "casualkit/combat/Fwd.h"
#include "casualkit/control/Fwd.h"
#include "casualkit/core/Fwd.h"
#include "casualkit/data/Fwd.h"
#include "casualkit/economy/Fwd.h"
#include "casualkit/engine/app/EngineTypes.h"
#include "casualkit/level/Fwd.h"
#include "casualkit/mechanics/Fwd.h"
#include "casualkit/services/Fwd.h"
#include "casualkit/spawning/Fwd.h"
#include "casualkit/visuals/Fwd.h"

namespace ck {

void RegisterAllTypes(TypeRegistry& registry) {
    RegisterEngineTypes(registry);
    RegisterDataTypes(registry);
    RegisterCoreTypes(registry);
    RegisterLevelTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterServicesTypes(registry);
    RegisterCombatTypes(registry);
    RegisterMechanicsTypes(registry);
    RegisterControlTypes(registry);
    RegisterBehaviourTypes(registry);
    RegisterAiTypes(registry);
    RegisterVisualsTypes(registry);
    RegisterSpawningTypes(registry);
}

}  // namespace ck
