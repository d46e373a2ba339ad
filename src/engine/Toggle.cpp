/*
 * Switches a toggle and raises onValueChanged on a real change, after isOn is stored, so listeners
 * already read the new state.
 */
#include "engine/Toggle.h"

namespace ck {

void Toggle::SetIsOn(bool value) {
    if (isOn == value) {
        return;
    }
    isOn = value;
    onValueChanged.Raise(value);
}

}  // namespace ck
