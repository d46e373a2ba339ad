#pragma once

#include "casualkit/data/BaseData.h"
#include "casualkit/data/BaseDatabase.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

/// A named colour.
class ColorData : public BaseData {
public:
    // Designer fields: documented in Describe (ColorData.cpp).
    Vec4 newColor{1, 1, 1, 1};

    const Vec4& NewColor() const { return newColor; }

    static void Describe(TypeBuilder<ColorData>& type);
};

/// Named colours (no game code reads them; designers do).
class ColorDatabase : public BaseDatabase<ColorData> {
public:
    static void Describe(TypeBuilder<ColorDatabase>& type);
};

}  // namespace ck
