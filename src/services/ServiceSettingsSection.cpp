/*
 * Registers the "services" section of settings.json and installs its addresses and time-outs as
 * the current ServiceSettings. The section is read into a local record, both time-outs are checked
 * and mended there, and the record is configured once at the end, so an unusable time-out does not
 * get into the installed settings.
 */
#include "casualkit/services/ServiceSettingsSection.h"

#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/ServiceSettings.h"

#include <cmath>

namespace ck {
namespace {

constexpr const char* kServicesSection = "services";

// The platform's record has no Describe of its own (the platform layer knows no reflection).
void DescribeSettings(TypeBuilder<ServiceSettings>& type) {
    type.Doc("The web services the boot checks ask: the network time and the published version.");
    type.Field("timeServer", &ServiceSettings::timeServer)
        .Doc(
            "Address of the time source (http:// or https://), whose reply body is the current time as "
            "ISO 8601 with a zone. Empty: no time source is configured.");
    type.Field("versionServer", &ServiceSettings::versionServer)
        .Doc(
            "Address of the published version record, {\"version\": \"1.3\"}, which the cloud-data "
            "manager fetches. Empty: no version can be published, and the version check fails.");
    type.Field("connectTimeout", &ServiceSettings::connectTimeout)
        .Unit("s")
        .Doc("Seconds a request may wait for its connection. Default 5.");
    type.Field("readTimeout", &ServiceSettings::readTimeout)
        .Unit("s")
        .Doc("Seconds a request may wait for its reply once connected. Default 5.");
}

// Repairs the value in place and tells whether it was usable: 0.5 passes untouched, while 0, -2 or
// NaN is logged, becomes 5 and gives false.
bool CheckTimeout(const char* name, float& seconds) {
    // Infinity is above 0, so the sign test alone would let it through.
    if (std::isfinite(seconds) && seconds > 0) {
        return true;
    }
    Log::Error("settings.json services.{0} is {1}: a time-out must be a positive number of seconds; using 5",
               name, seconds);
    // The same 5 stands in the message above and in the docs of both fields; change them together.
    seconds = 5;
    return false;
}

}  // namespace

void RegisterServiceSettings(TypeRegistry& registry) {
    registry.Add<ServiceSettings>(&DescribeSettings);
    registry.SettingsSection<ServiceSettings>(kServicesSection);
}

bool ApplyServiceSettings(const TypeRegistry& registry, const GameSettings& settings) {
    if (!settings.HasSection(kServicesSection)) {
        ServiceSettings::Configure(ServiceSettings{});
        return true;
    }
    ServiceSettings services;
    bool read = settings.ReadSection(registry, kServicesSection, services);
    // The check stands left of && so that it runs even when read is already false; the other way
    // round, a failed read would leave the time-outs unchecked.
    read = CheckTimeout("connectTimeout", services.connectTimeout) && read;
    read = CheckTimeout("readTimeout", services.readTimeout) && read;
    ServiceSettings::Configure(std::move(services));
    return read;
}

}  // namespace ck
