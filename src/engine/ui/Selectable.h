#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// A widget the player can press: a button, a toggle, a text input, a drop-down. A press reaches it
/// from a tap inside its object's UiRect (down and up both inside), from an input script's "click",
/// or from code (Press); it does something only while the widget is interactable, enabled and on an
/// active object.
class Selectable : public Component {
public:
    // Designer fields: documented in Describe (Selectable.cpp).
    bool interactable = true;

    void SetInteractable(bool value) { interactable = value; }
    /// Interactable, enabled and active in the hierarchy.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    /// Presses the widget; false (nothing happens) when it is not interactable.
    bool Press();

    static void Describe(TypeBuilder<Selectable>& type);

protected:
    /// What a press does.
    virtual void OnPress() {}
};

}  // namespace ck
