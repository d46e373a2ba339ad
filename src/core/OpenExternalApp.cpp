#include "core/OpenExternalApp.h"

#include "platform/AppLauncher.h"
#include "platform/Device.h"

namespace ck {

void OpenExternalApp::OpenApp(const std::string& packageName, const std::string& /*store*/) {
    if (AppLauncher::Launch(packageName)) {
        return;
    }
    Device::OpenUrl("market://details?id=" + packageName);
}

}  // namespace ck
