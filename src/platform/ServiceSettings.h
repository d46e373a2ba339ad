#pragma once

#include "casualkit/platform/WebRequests.h"

#include <string>

namespace ck {

/// The build's web service addresses and time-outs, from the "services" section of the game
/// folder's settings.json (the fields are documented where the section is described,
/// services/ServiceSettingsSection.cpp; docs/services.md describes the endpoints).
struct ServiceSettings {
    std::string timeServer;
    std::string versionServer;
    float connectTimeout = 5;
    float readTimeout = 5;

    WebTimeouts Timeouts() const { return {connectTimeout, readTimeout}; }

    /// The build's settings; the defaults above (no addresses) until Configure.
    static const ServiceSettings& Current();
    static void Configure(ServiceSettings settings);
};

}  // namespace ck
