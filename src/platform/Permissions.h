#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ck {

/// The operating system's run-time permissions ("android.permission.READ_EXTERNAL_STORAGE"). Asking
/// shows the system's prompt; headless runs answer every prompt with "granted" unless told otherwise,
/// and keep what was asked for tests and the run summary.
class Permissions {
public:
    /// Whether the permission has been granted to the app.
    static bool IsGranted(std::string_view permission);
    /// Shows the system's prompt for the permission; the answer arrives later (headless: at once).
    static void Request(std::string_view permission);
    /// The permissions asked for so far, in order.
    static const std::vector<std::string>& Requested();
    /// Headless runs: marks a permission as granted (true) or refused (false) without a prompt.
    static void SetGranted(std::string_view permission, bool granted);
    /// Headless runs: what a prompt answers. Default true.
    static void SetAnswer(bool grant);
    /// Forgets every grant and request (between tests).
    static void Reset();
};

}  // namespace ck
