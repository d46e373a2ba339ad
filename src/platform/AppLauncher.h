#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ck {

/// Starts other apps installed on the phone by their package name ("com.studio.othergame"), through
/// the launch entry the platform's package manager keeps for each. Headless runs know only the
/// packages marked installed, and keep what was launched for tests and the run summary.
class AppLauncher {
public:
    /// Starts the app; false when no app of that package can be launched.
    static bool Launch(std::string_view packageName);
    /// The packages launched so far, in order.
    static const std::vector<std::string>& Launched();
    /// Headless runs: marks a package as installed (launchable) or not.
    static void SetInstalled(std::string_view packageName, bool installed);
    /// Forgets installed packages and launches (between tests).
    static void Reset();
};

}  // namespace ck
