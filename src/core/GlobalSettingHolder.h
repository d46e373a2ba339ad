#pragma once

#include "casualkit/core/BaseManager.h"
#include "casualkit/core/GlobalSetting.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string_view>
#include <vector>

namespace ck {

/// The manager that keeps the designer's setting components and hands them out by id. Callers cast
/// the result to the setting type they expect and use that type's defaults when it is missing.
class GlobalSettingHolder : public BaseManager<GlobalSettingHolder> {
public:
    // Designer fields: documented in Describe (GlobalSettingHolder.cpp).
    std::vector<Ref<GlobalSetting>> globalSettings;

    /// The first setting whose id is `id`, or null (destroyed entries are passed over).
    GlobalSetting* GetGlobalSetting(std::string_view id) const;

    static void Describe(TypeBuilder<GlobalSettingHolder>& type);
};

}  // namespace ck
