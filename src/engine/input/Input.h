#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/input/KeyCode.h"

#include <cstdint>
#include <string_view>

namespace ck {

/// Phase of a touch in the current frame. A touch that neither began, moved nor ended this frame is
/// stationary; an ended or cancelled touch is gone the frame after.
enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger on the screen.
struct Touch {
    int id = 0;
    /// Screen pixels, origin bottom-left, y up.
    Vec2 position{0};
    /// Pixels moved since the previous frame.
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

/// The input of the current frame, as game code reads it: the primary pointer (mouse, or the first
/// touch), touches, keys, the "Horizontal" and "Vertical" axes, and the cursor's visibility. The
/// state changes only at the start of a frame (InputSystem), so every component sees the same values
/// during one frame. Outside an engine everything reads as idle.
class Input {
public:
    /// The key is held down this frame.
    static bool GetKey(KeyCode key);
    /// The key went down this frame.
    static bool GetKeyDown(KeyCode key);
    /// The key went up this frame (a key pressed and released within one frame reports both).
    static bool GetKeyUp(KeyCode key);

    /// The primary pointer button (or the first touch) is held this frame.
    static bool GetPointer();
    static bool GetPointerDown();
    static bool GetPointerUp();
    /// Primary pointer position in screen pixels; z is 0.
    static Vec3 PointerPosition();
    /// Pixels the primary pointer moved since the previous frame.
    static Vec2 PointerDelta();

    static int TouchCount();
    /// Touch `index` of this frame (0 .. TouchCount() - 1); a default touch for an index out of range.
    static Touch GetTouch(int index);

    /// A value in [-1, 1]. "Horizontal": right arrow or D gives +1, left arrow or A gives -1, plus
    /// any value set by a script or InputSystem::SetAxis, clamped. "Vertical": up / W and down / S
    /// likewise. Another name reads its set value; a name never set logs a warning once and reads 0.
    static float GetAxis(std::string_view name);

    /// Whether the system pointer cursor is shown. Default: shown.
    static bool CursorVisible();
    static void SetCursorVisible(bool visible);
};

}  // namespace ck
