/*
 * Enters the services folder's enums, settings sections, components and records into the type
 * registry for the data layer. The components are added without a describe function, while the
 * settings records, which have none of their own, go in through the two section functions.
 */
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/services/AdFormat.h"
#include "casualkit/services/AdInterstatialData.h"
#include "casualkit/services/AdManager.h"
#include "casualkit/services/AdSettingsSection.h"
#include "casualkit/services/BannerTrigger.h"
#include "casualkit/services/FirebaseManager.h"
#include "casualkit/services/Fwd.h"
#include "casualkit/services/MidSceneInterstatial.h"
#include "casualkit/services/NoAdPopupController.h"
#include "casualkit/services/ServiceSettingsSection.h"

namespace ck {

void RegisterServicesTypes(TypeRegistry& registry) {
    registry.Enum<AdFormat>("AdFormat", {{"Interstatial", AdFormat::Interstatial},
                                         {"Rewarded", AdFormat::Rewarded},
                                         {"Banner", AdFormat::Banner}});
    // Also adds AdResult and AdPlacementSetting, which the section's record uses.
    RegisterAdSettings(registry);
    RegisterServiceSettings(registry);
    registry.Add<AdManager>();
    registry.Add<AdInterstatialData>();
    registry.Add<BannerTrigger>();
    registry.Add<FirebaseManager>();
    registry.Add<MidSceneInterstatial>();
    registry.Add<NoAdPopupController>();
}

}  // namespace ck
