/*
 * Gives the canvas the screen's size, asked for on each call and not stored, so a changed screen
 * size shows at the next call.
 */
#include "casualkit/engine/ui/Canvas.h"

#include "casualkit/engine/camera/Screen.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

Vec2 Canvas::Size() const {
    return Screen::Size();
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Doc("The root of a user-interface tree; it fills the screen.");
    type.Field("sortOrder", &Canvas::sortOrder)
        .Doc("Drawing and tap order among canvases: higher is on top. Default 0.");
}

}  // namespace ck
