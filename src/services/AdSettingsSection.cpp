/*
 * Puts the "ads" section of settings.json into the type registry and later installs its values as
 * the current AdSettings. RegisterAdSettings describes the records to the registry;
 * ApplyServicesSettings then reads the section through a registry, runs the "services" section's
 * own apply step as well, and folds both outcomes into one result.
 */
#include "casualkit/services/AdSettingsSection.h"

#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/AdSettings.h"
#include "casualkit/services/Fwd.h"
#include "casualkit/services/ServiceSettingsSection.h"

namespace ck {
namespace {

// Registration and reading share this key, so both sides look at the same section.
constexpr const char* kAdsSection = "ads";

// The platform's records have no Describe of their own (the platform layer knows no reflection).
void DescribePlacement(TypeBuilder<AdPlacementSetting>& type) {
    type.Doc("A placement the ad simulator offers.");
    type.Field("id", &AdPlacementSetting::id)
        .Doc("The placement id, as the ad manager names it (\"rewardedVideo\").");
    type.Field("ready", &AdPlacementSetting::ready)
        .Doc("The placement has an ad ready when the run starts. Default true.");
}

void DescribeSettings(TypeBuilder<AdSettings>& type) {
    type.Doc("The ad network's game id, and what the ad simulator of headless runs offers and answers.");
    type.Field("gameId", &AdSettings::gameId)
        .Doc("The ad network's id of this game (a numeric text); the ad manager's googleId, when set, wins.");
    type.Field("placements", &AdSettings::placements)
        .Doc(
            "The simulator's placements; a placement not listed is never ready. Default: \"banner\", "
            "\"rewardedVideo\" and \"interstatial\", all ready.");
    type.Field("result", &AdSettings::result)
        .Doc("How every ad ends unless an input script's \"ad\" event says otherwise. Default finished.");
}

}  // namespace

void RegisterAdSettings(TypeRegistry& registry) {
    registry.Enum<AdResult>(
        "AdResult",
        {{"failed", AdResult::Failed}, {"skipped", AdResult::Skipped}, {"finished", AdResult::Finished}});
    registry.Add<AdPlacementSetting>(&DescribePlacement);
    registry.Add<AdSettings>(&DescribeSettings);
    registry.SettingsSection<AdSettings>(kAdsSection);
}

bool ApplyServicesSettings(const TypeRegistry& registry, const GameSettings& settings) {
    // Runs before the ads section is looked at, so the early return below cannot skip it.
    const bool services = ApplyServiceSettings(registry, settings);
    if (!settings.HasSection(kAdsSection)) {
        // A default record is installed rather than nothing, so the result does not depend on what
        // was configured before.
        AdSettings::Configure(AdSettings{});
        return services;
    }
    AdSettings ads;
    const bool read = settings.ReadSection(registry, kAdsSection, ads);
    // Not conditional on read: a failed read still installs what ads holds, and the failure shows
    // in the result.
    AdSettings::Configure(std::move(ads));
    return read && services;
}

}  // namespace ck
