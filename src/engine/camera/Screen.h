#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/scene/Engine.h"

namespace ck {

/// The screen of the current engine, in pixels; origin bottom-left, y up. Headless runs use a
/// portrait phone screen of 1080 × 1920 unless told otherwise (settings or a window). Outside an
/// engine it reads the default size.
class Screen {
public:
    static constexpr int kDefaultWidth = ScreenSize::kDefaultWidth;
    static constexpr int kDefaultHeight = ScreenSize::kDefaultHeight;

    static int Width();
    static int Height();
    /// Width and height as a vector.
    static Vec2 Size();
    /// Sets the screen size; each side at least 1 pixel.
    static void SetSize(int width, int height);
};

}  // namespace ck
