#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/ui/Selectable.h"

namespace ck {

/// An on/off switch: a press flips it.
class Toggle : public Selectable {
public:
    // Designer fields: documented in Describe (Toggle.cpp).
    bool isOn = true;
    ActionList<bool> onValueChanged;

    /// Sets the state; runs onValueChanged when it changed.
    void SetIsOn(bool value);
    /// Sets the state without running onValueChanged.
    void SetIsOnWithoutNotify(bool value) { isOn = value; }

    static void Describe(TypeBuilder<Toggle>& type);

protected:
    void OnPress() override { SetIsOn(!isOn); }
};

}  // namespace ck
