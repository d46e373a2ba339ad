#pragma once

#include "casualkit/platform/AdService.h"

#include <string>
#include <vector>

namespace ck {

/// One placement the ad simulator offers, and whether it has an ad ready.
struct AdPlacementSetting {
    std::string id;
    bool ready = true;
};

/// The build's ad settings, from the "ads" section of the game folder's settings.json (the fields
/// are documented where the section is described, services/AdSettingsSection.cpp): the network's game
/// id, and what the simulator offers and answers.
struct AdSettings {
    std::string gameId;
    std::vector<AdPlacementSetting> placements{
        {"banner", true}, {"rewardedVideo", true}, {"interstatial", true}};
    AdResult result = AdResult::Finished;

    /// The build's settings; the defaults above until Configure.
    static const AdSettings& Current();
    /// Takes the build's settings; the simulator, when it is the installed service, takes its
    /// placements and result at once.
    static void Configure(AdSettings settings);
};

}  // namespace ck
