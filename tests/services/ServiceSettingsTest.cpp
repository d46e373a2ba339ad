/*
 * Loads settings JSON through a type registry, applies its "services" section and checks what
 * ServiceSettings::Current() then holds. The types must be registered before the load. The applied
 * settings are shared by the whole process, so the fixture puts the defaults back after each test.
 */
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/platform/Log.h"
#include "casualkit/platform/ServiceSettings.h"
#include "casualkit/services/Fwd.h"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

class ServiceSettingsTest : public ::testing::Test {
protected:
    ServiceSettingsTest() { RegisterServicesTypes(registry); }
    // Without this reset, the addresses of one test would still be current in the next one to run
    // in this process.
    ~ServiceSettingsTest() override { ServiceSettings::Configure(ServiceSettings{}); }

    bool Apply(const std::string& json) {
        GameSettings settings;
        Diagnostics problems;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
        // returns bool. A bad value inside the section does not fail the load; it shows up in the
        // result of ApplyServicesSettings.
        EXPECT_TRUE(settings.Load(registry, json, "settings.json", problems));
        return ApplyServicesSettings(registry, settings);
    }

    TypeRegistry registry;
};

TEST_F(ServiceSettingsTest, TheSectionSetsAddressesAndTimeouts) {
    ASSERT_TRUE(Apply(R"({ "services": { "timeServer": "http://127.0.0.1:8080/time",
                                         "versionServer": "https://example.org/version", "readTimeout": 0.25 } })"));
    const ServiceSettings& services = ServiceSettings::Current();
    EXPECT_EQ(services.timeServer, "http://127.0.0.1:8080/time");
    EXPECT_EQ(services.versionServer, "https://example.org/version");
    // connectTimeout is not in the JSON, so it keeps its default of 5 while readTimeout alone
    // changes.
    EXPECT_EQ(services.Timeouts().connectSeconds, 5);
    EXPECT_EQ(services.Timeouts().readSeconds, 0.25);
    // Without the section nothing is configured.
    ASSERT_TRUE(Apply("{}"));
    EXPECT_EQ(ServiceSettings::Current().timeServer, "");
}

TEST_F(ServiceSettingsTest, ATimeoutThatIsNotPositiveIsAnErrorAndKeepsTheDefault) {
    for (const char* value : {"0", "-1"}) {
        SCOPED_TRACE(value);
        // A fresh capture for each value, so the single entry expected below belongs to this
        // round.
        LogCapture log;
        EXPECT_FALSE(Apply(std::string(R"({ "services": { "connectTimeout": )") + value + " } }"));
        EXPECT_EQ(ServiceSettings::Current().connectTimeout, 5);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].text, std::string("settings.json services.connectTimeout is ") + value +
                                             ": a time-out must be a positive number of seconds; using 5");
    }
}

}  // namespace
}  // namespace ck
