#pragma once

#include "casualkit/engine/data/DataAsset.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>

namespace ck {

/// The app's version for the version check: a decimal number in text form ("12").
class AppVersionData : public DataAsset {
public:
    // Designer fields: documented in Describe (AppVersionData.cpp).
    std::string bundleId;

    static void Describe(TypeBuilder<AppVersionData>& type);
};

}  // namespace ck
