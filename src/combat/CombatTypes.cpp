/*
 * Hands the combat components to the type registry in one call. The ResourceDisplayType names are
 * entered before ResourceDisplay, which has a field of that type, and ResourceController comes
 * before the health and stamina controllers that name it as their base.
 */
#include "casualkit/combat/BalanceOfPower.h"
#include "casualkit/combat/Fwd.h"
#include "casualkit/combat/HealthController.h"
#include "casualkit/combat/ObjectDamager.h"
#include "casualkit/combat/PowerUpBar.h"
#include "casualkit/combat/ResourceController.h"
#include "casualkit/combat/ResourceDisplay.h"
#include "casualkit/combat/ResourceIconController.h"
#include "casualkit/combat/StaminaController.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterCombatTypes(TypeRegistry& registry) {
    // The names are paired with the enumerators by hand, so a new display type needs its own pair
    // here.
    registry.Enum<ResourceDisplayType>(
        "ResourceDisplayType", {{"Bar", ResourceDisplayType::Bar}, {"Icon", ResourceDisplayType::Icon}});
    registry.Add<ResourceController>();
    registry.Add<HealthController>();
    registry.Add<StaminaController>();
    registry.Add<ResourceIconController>();
    registry.Add<ResourceDisplay>();
    registry.Add<ObjectDamager>();
    registry.Add<PowerUpBar>();
    registry.Add<BalanceOfPower>();
}

}  // namespace ck
