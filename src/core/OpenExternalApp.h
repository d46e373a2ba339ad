#pragma once

#include <string>

namespace ck {

/// Launches another app installed on the phone, or, when it cannot be launched (not installed), opens
/// its page in the app store instead.
class OpenExternalApp {
public:
    /// Starts the app of `packageName`; failing that, opens "market://details?id=" followed by
    /// `packageName`. `store` is not used.
    static void OpenApp(const std::string& packageName, const std::string& store);
};

}  // namespace ck
