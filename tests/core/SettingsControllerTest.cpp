/*
 * Runs a settings popup over a one-level game and follows each switch from the toggle to the
 * stored key and the mixer channel. The popup is only described at construction; a test first puts
 * its stored values, version record or page links in place, then boots and opens, and only then
 * uses the controller. Opening stops the time scale and closing restores it. The page links are
 * shared by the whole process, so the fixture clears them after each test.
 */
#include "casualkit/behaviours/Toggler.h"
#include "casualkit/core/GameManager.h"
#include "casualkit/core/SettingsController.h"
#include "casualkit/core/WebPages.h"
#include "casualkit/data/AppVersionData.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/ui/Text.h"
#include "casualkit/platform/Device.h"
#include "casualkit/platform/SettingsStore.h"
#include "support/PopupFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ck {
namespace {

// A "Settings" popup with its three switches and version line, opened over a running level.
class SettingsTest : public test::PopupTest {
protected:
    // The builder handed to Popup fills in `settings` when the popup is made, so the pointer stays
    // null until then. Each switch gets an object of its own in the popup's scene.
    SettingsTest() {
        levels->levelList = MakeLevels(1);
        Popup("Settings", [this](SceneObject& popup) {
            settings = &popup.AddComponent<SettingsController>();
            settings->sfxToggle =
                &popup.GetEngine().CreateObject("Sfx", &popup.GetScene()).AddComponent<Toggler>();
            settings->musicToggle =
                &popup.GetEngine().CreateObject("Music", &popup.GetScene()).AddComponent<Toggler>();
            settings->vibrateToggle =
                &popup.GetEngine().CreateObject("Vibrate", &popup.GetScene()).AddComponent<Toggler>();
            settings->versionText =
                &popup.GetEngine().CreateObject("Version", &popup.GetScene()).AddComponent<Text>();
        });
    }
    // The configured links would otherwise outlive the test that set them.
    ~SettingsTest() override { WebPages::Configure({}); }

    // The helper has to return void, because ASSERT_NE leaves the function with a plain return
    // when it fails.
    void BootAndOpen() {
        Boot();
        engine->RunFrames(2);
        OpenPopup("Settings");
        ASSERT_NE(settings, nullptr);
    }
    SettingsStore& Store() { return engine->Settings(); }
    // A parameter the mixer has no value for reads as 999, which shows up in the failure message
    // instead of dereferencing an empty optional.
    float Decibels(const char* parameter) const { return mixer->GetFloat(parameter).value_or(999); }

    SettingsController* settings = nullptr;
};

TEST_F(SettingsTest, TheGameStopsWhileTheSettingsAreOpenAndResumesWhenTheyClose) {
    BootAndOpen();
    const float fixedStep = Time::FixedDelta();
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_EQ(Time::FixedDelta(), fixedStep);  // only the time scale

    settings->sfxToggle->ToggleState();  // sound effects off
    settings->CloseSettings();
    engine->RunFrames(1);

    EXPECT_FALSE(Loaded("Settings"));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Decibels("sfxVol"), AudioManager::kOffDecibels);
    EXPECT_EQ(Decibels("musicVol"), AudioManager::kOnDecibels);
    EXPECT_TRUE(HasPlayed("test"));
    // Written to storage, not only kept in memory.
    EXPECT_EQ(SettingsStore(engine->DataFolder()).GetInt("SFX", 1), 0);
}

TEST_F(SettingsTest, TheSwitchesStartFromTheStoredValuesOnWhenNeverSet) {
    // Both zeros are stored before the boot, because the mixer is expected to be silent from the
    // start. Music is left unset on purpose, to show that a missing key means on.
    Store().SetInt("SFX", 0);
    Store().SetInt("Vibrate", 0);
    BootAndOpen();

    EXPECT_FALSE(settings->sfxToggle->isOn);
    EXPECT_TRUE(settings->musicToggle->isOn);
    EXPECT_FALSE(settings->vibrateToggle->isOn);
    // The stored 0 silenced the effects channel from start-up on.
    EXPECT_EQ(Decibels("sfxVol"), AudioManager::kOffDecibels);
}

// Each switch writes its own key; the sound switches apply at once, vibration is only stored.
struct SwitchCase {
    const char* name;
    // A pointer to member, because the table is built before any popup exists; each test applies
    // it to its own controller.
    Ref<Toggler> SettingsController::*toggle;
    const char* key;
    const char* mixParameter;  // null: none changes
};

class SettingsSwitch : public SettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitch, StoresItsKeyAndAppliesTheSound) {
    const SwitchCase& c = GetParam();
    BootAndOpen();
    Toggler& toggle = *(settings->*c.toggle);
    // Only the switch's own channel (if any) goes quiet.
    const auto expectChannels = [&](bool on) {
        for (const char* parameter : {"sfxVol", "musicVol"}) {
            // With Sfx off, "sfxVol" is expected quiet and "musicVol" on; with Vibrate off, both
            // stay on. The null test has to come before the std::string is built, since
            // constructing one from null is undefined. The string also makes this a comparison of
            // text, not of pointers.
            const bool quiet = !on && c.mixParameter != nullptr && std::string(c.mixParameter) == parameter;
            EXPECT_EQ(Decibels(parameter), quiet ? AudioManager::kOffDecibels : AudioManager::kOnDecibels)
                << parameter;
        }
    };

    toggle.ToggleState();
    // The fallback is the opposite of the expected value, here 1 for an expected 0 and below 0 for
    // an expected 1, so a key that was never written fails the check.
    EXPECT_EQ(Store().GetInt(c.key, 1), 0);
    expectChannels(false);

    toggle.ToggleState();
    EXPECT_EQ(Store().GetInt(c.key, 0), 1);
    expectChannels(true);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsSwitch,
    ::testing::Values(SwitchCase{"Sfx", &SettingsController::sfxToggle, "SFX", "sfxVol"},
                      SwitchCase{"Music", &SettingsController::musicToggle, "Music", "musicVol"},
                      SwitchCase{"Vibrate", &SettingsController::vibrateToggle, "Vibrate", nullptr}),
    [](const ::testing::TestParamInfo<SwitchCase>& p) { return std::string(p.param.name); });

TEST_F(SettingsTest, AClosedPopupNoLongerListensToItsSwitches) {
    BootAndOpen();
    Toggler& sfx = *settings->sfxToggle;
    // Disabling the controller has to detach it from the switches. The toggle itself still works,
    // so the missing key shows that nobody reacted to it.
    settings->SetEnabled(false);
    sfx.ToggleState();
    EXPECT_FALSE(Store().HasKey("SFX"));
}

TEST_F(SettingsTest, TheVersionLineAndTheLegalPages) {
    WebPages::Configure({"https://example.com/tos", "https://example.com/privacy"});
    game->appVersion = std::make_shared<AppVersionData>();
    // The bundle id becomes the last part of the version line, so "12" is shown as 1.0.12; without
    // a record that part is 0.
    game->appVersion->bundleId = "12";
    BootAndOpen();
    EXPECT_EQ(settings->versionText->GetText(), "1.0.12");

    settings->OpenToS();
    settings->OpenPrivacy();
    EXPECT_EQ(Device::OpenedUrls(),
              (std::vector<std::string>{"https://example.com/tos", "https://example.com/privacy"}));
}

TEST_F(SettingsTest, WithoutAVersionRecordTheVersionIsZero) {
    BootAndOpen();
    EXPECT_EQ(settings->versionText->GetText(), "1.0.0");
}

TEST_F(SettingsTest, PagesSetOnThePopupWinOverTheBuilds) {
    WebPages::Configure({"https://example.com/tos", "https://example.com/privacy"});
    // Registering the same popup name again takes the place of the fixture's builder. This one
    // leaves the switches and the version text unset, so the popup must also open without them.
    // Only the terms link is overridden, and the privacy page still comes from the configured
    // links.
    Popup("Settings", [this](SceneObject& popup) {
        settings = &popup.AddComponent<SettingsController>();
        settings->tosLink = "https://studio.example/terms";
    });
    BootAndOpen();
    settings->OpenToS();
    settings->OpenPrivacy();
    EXPECT_EQ(Device::OpenedUrls(),
              (std::vector<std::string>{"https://studio.example/terms", "https://example.com/privacy"}));
}

}  // namespace
}  // namespace ck
