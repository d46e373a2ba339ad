/*
 * A canvas keeps no size here: it reports the screen's at each call.
 */
#include "engine/Canvas.h"

#include "engine/Screen.h"

namespace ck {

Vec2 Canvas::Size() const { return Screen::Size(); }

}  // namespace ck
