/*
 * Tries to start an installed app by its package name and falls back to that app's store page.
 */
#include "casualkit/core/OpenExternalApp.h"

#include "casualkit/platform/AppLauncher.h"
#include "casualkit/platform/Device.h"

namespace ck {

void OpenExternalApp::OpenApp(const std::string& packageName, const std::string& /*store*/) {
    // A successful launch ends here, so the store link is opened only after a failure.
    if (AppLauncher::Launch(packageName)) {
        return;
    }
    Device::OpenUrl("market://details?id=" + packageName);
}

}  // namespace ck
