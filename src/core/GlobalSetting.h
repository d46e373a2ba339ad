#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <string>

namespace ck {

/// Base of designer-made setting components that control schemes look up by id through the
/// GlobalSettingHolder (the drag-to-shoot tuning, "dragShoot").
class GlobalSetting : public Component {
public:
    // Designer fields: documented in Describe (GlobalSettingHolder.cpp).
    std::string id;

    const std::string& ID() const { return id; }

    static void Describe(TypeBuilder<GlobalSetting>& type);
};

}  // namespace ck
