#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>

namespace ck {

/// The "app" section of a game folder's settings.json: who this build is.
struct AppSettings {
    // Designer fields: documented in Describe (AppSettings.cpp).
    std::string applicationId;

    static void Describe(TypeBuilder<AppSettings>& type);
};

}  // namespace ck
