#include "core/GlobalSettingHolder.h"

namespace ck {

GlobalSetting* GlobalSettingHolder::GetGlobalSetting(std::string_view id) const {
    for (const Ref<GlobalSetting>& entry : globalSettings) {
        GlobalSetting* setting = entry.Get();
        if (setting != nullptr && setting->id == id) {
            return setting;
        }
    }
    return nullptr;
}

}  // namespace ck
