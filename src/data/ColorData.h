#pragma once

#include "data/BaseData.h"
#include "data/BaseDatabase.h"
#include "engine/Math.h"

namespace ck {

/// A named colour.
class ColorData : public BaseData {
public:
    /// RGBA, each 0 to 1. Default opaque white.
    Vec4 newColor{1, 1, 1, 1};

    const Vec4& NewColor() const { return newColor; }
};

/// Named colours (no game code reads them; designers do).
class ColorDatabase : public BaseDatabase<ColorData> {};

}  // namespace ck
