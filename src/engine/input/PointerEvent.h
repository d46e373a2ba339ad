#pragma once

#include "casualkit/engine/core/Math.h"

namespace ck {

/// What a component hears when the pointer is pressed on, dragged over or released from its object's
/// collider (Component::OnPointerDown / OnPointerDrag / OnPointerUp). Drag and up reach the object
/// that got the down, wherever the pointer is by then.
struct PointerEvent {
    /// Pointer position in screen pixels (origin bottom-left, y up).
    Vec2 position{0};
    /// Where the camera ray hit the collider at the press; unchanged during the drag and the release.
    Vec3 worldPoint{0};
    /// Screen pixels moved since the previous frame.
    Vec2 delta{0};
    /// 0 for the primary pointer (mouse or first touch), otherwise the touch id.
    int pointerId = 0;
};

}  // namespace ck
