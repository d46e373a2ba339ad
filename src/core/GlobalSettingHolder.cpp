/*
 * Looks up a designer setting by walking the holder's list and comparing ids, and describes both
 * the setting base and its holder to the data layer.
 */
#include "casualkit/core/GlobalSettingHolder.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

GlobalSetting* GlobalSettingHolder::GetGlobalSetting(std::string_view id) const {
    for (const Ref<GlobalSetting>& entry : globalSettings) {
        GlobalSetting* setting = entry.Get();
        // The null test comes first because an entry may no longer point to a setting. When two
        // settings share an id, the earlier one wins.
        if (setting != nullptr && setting->id == id) {
            return setting;
        }
    }
    return nullptr;
}

void GlobalSetting::Describe(TypeBuilder<GlobalSetting>& type) {
    type.Doc("A designer setting found by id through the global setting holder.");
    type.Field("id", &GlobalSetting::id)
        .Doc("The id the setting is found by; compared exactly. Default empty.");
}

void GlobalSettingHolder::Describe(TypeBuilder<GlobalSettingHolder>& type) {
    type.Doc("Keeps the designer's setting components and hands them out by id.");
    type.Field("globalSettings", &GlobalSettingHolder::globalSettings)
        .Doc("The settings, searched front to back. Default empty.");
}

}  // namespace ck
