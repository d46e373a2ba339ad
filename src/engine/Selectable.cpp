/*
 * Passes a press on to OnPress when the widget is interactable, and tells the caller whether it
 * did.
 */
#include "engine/Selectable.h"

namespace ck {

bool Selectable::Press() {
    if (!IsInteractable()) {
        return false;
    }
    OnPress();
    return true;
}

}  // namespace ck
