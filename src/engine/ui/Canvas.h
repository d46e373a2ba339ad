#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// The root of a user-interface tree: it fills the screen, and the UiRects below it are placed in
/// it. Canvas pixels are screen pixels.
class Canvas : public Component {
public:
    // Designer fields: documented in Describe (Canvas.cpp).
    int sortOrder = 0;

    /// Width and height in pixels (the screen's).
    Vec2 Size() const;

    static void Describe(TypeBuilder<Canvas>& type);
};

}  // namespace ck
