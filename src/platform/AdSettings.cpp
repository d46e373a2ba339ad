/*
 * Keeps the build's one set of ad settings and hands a new set to the simulator; any other
 * installed service is not told.
 */
#include "casualkit/platform/AdSettings.h"

#include "casualkit/platform/AdSimulator.h"

namespace ck {
namespace {

AdSettings& Settings() {
    static AdSettings settings;
    return settings;
}

}  // namespace

const AdSettings& AdSettings::Current() {
    return Settings();
}

void AdSettings::Configure(AdSettings settings) {
    Settings() = std::move(settings);
    if (AdSimulator* simulator = AdService::Simulator()) {
        simulator->Configure(Settings());
    }
}

}  // namespace ck
