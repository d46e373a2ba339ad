/*
 * Gates every call to Press on IsInteractable, then hands over to the widget's own OnPress.
 */
#include "casualkit/engine/ui/Selectable.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

bool Selectable::Press() {
    if (!IsInteractable()) {
        return false;
    }
    OnPress();
    // True means that OnPress was called, even where a widget leaves it as the empty default.
    return true;
}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Doc("A widget the player can press.");
    type.Field("interactable", &Selectable::interactable).Doc("Accepts presses. Default true.");
    type.Operation("SetInteractable", &Selectable::SetInteractable, "Turns presses on or off.");
    type.Operation("Press", &Selectable::Press, "Presses the widget as a tap would.");
}

}  // namespace ck
