#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ck {

/// The phone's own services as the game uses them: vibration, opening a link (web page or app
/// store), and the application identifier. Headless runs keep what was asked, for tests and the
/// run summary, and log it.
class Device {
public:
    /// Vibrates once.
    static void Vibrate();
    static int VibrationCount();
    /// Opens a web page or an app-store link in the platform's handler.
    static void OpenUrl(std::string_view url);
    static const std::vector<std::string>& OpenedUrls();
    /// The application identifier (a package name such as "com.studio.game"); a per-build setting.
    static const std::string& ApplicationId();
    static void SetApplicationId(std::string id);
    /// Forgets what was asked (between tests).
    static void Reset();
};

}  // namespace ck
