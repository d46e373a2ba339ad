/*
 * Keeps an on/off state and runs onValueChanged on real changes; presses go through SetIsOn too,
 * so they notify alike.
 */
#include "casualkit/engine/ui/Toggle.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void Toggle::SetIsOn(bool value) {
    if (isOn == value) {
        return;
    }
    // Stored before the list runs, so a listener that reads isOn sees the new state.
    isOn = value;
    onValueChanged.Invoke(value);
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>();
    type.Doc("An on/off switch; a press flips it.");
    type.Field("isOn", &Toggle::isOn).Doc("The state. Default true.");
    type.Field("onValueChanged", &Toggle::onValueChanged)
        .Doc("Run with the new state whenever SetIsOn (or a press) changes it.");
    type.Operation("SetIsOn", &Toggle::SetIsOn, "Sets the state, notifying when it changes.");
}

}  // namespace ck
