/*
 * Turns an accepted press into a run of the onClick list; Selectable::Press checks that the button
 * is interactable before it calls OnPress.
 */
#include "casualkit/engine/ui/Button.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void Button::OnPress() {
    onClick.Invoke();
}

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>();
    type.Doc("A push button.");
    type.Field("onClick", &Button::onClick).Doc("Run on every press, in list order.");
    type.RunsList("Press", "onClick");
}

}  // namespace ck
