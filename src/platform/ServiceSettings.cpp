/*
 * Holds one program-wide settings object; Configure replaces its contents, so references from
 * Current see the new values.
 */
#include "casualkit/platform/ServiceSettings.h"

namespace ck {
namespace {

ServiceSettings& Settings() {
    static ServiceSettings settings;
    return settings;
}

}  // namespace

const ServiceSettings& ServiceSettings::Current() {
    return Settings();
}

void ServiceSettings::Configure(ServiceSettings settings) {
    Settings() = std::move(settings);
}

}  // namespace ck
