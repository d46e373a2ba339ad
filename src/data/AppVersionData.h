#pragma once

#include <string>

namespace ck {

/// The app's version for the version check: a decimal number in text form ("12").
class AppVersionData {
public:
    std::string bundleId;
};

}  // namespace ck
