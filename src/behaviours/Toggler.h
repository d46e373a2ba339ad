#pragma once

#include "casualkit/engine/core/Event.h"
#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class Image;
class UiRect;
template <class T>
class TypeBuilder;

/// An on/off switch widget drawn as a knob on a track: the knob slides to the on or off rest and the
/// track takes the on or off colour, both over half a second of real time (so a switch on a popup
/// that pauses the game still moves). A player's flip reports the new state as 1 or 0 through
/// OnToggleInt; setting the state from code reports nothing.
class Toggler : public Component {
public:
    // Designer fields: documented in Describe (Toggler.cpp).
    Ref<UiRect> togglePip;
    Ref<Image> toggleBg;
    Ref<UiRect> offPosition;
    Ref<UiRect> onPosition;
    Vec4 onColor{0, 1, 0, 1};
    Vec4 offColor{1, 0, 0, 1};
    bool isOn = true;

    /// Run with 1 (on) or 0 (off) after every ToggleState.
    Event<int> OnToggleInt;

    /// 1 when on, 0 when off.
    int IsOnAsInt() const { return isOn ? 1 : 0; }
    /// 1 turns the switch on, 0 off; any other value keeps the state. Refreshes the display either
    /// way; OnToggleInt is not run.
    void SetState(int newState);
    /// Flips the state, refreshes the display and runs OnToggleInt with the new state.
    void ToggleState();

    static void Describe(TypeBuilder<Toggler>& type);

protected:
    void OnCreate() override { RefreshDisplay(); }

private:
    void RefreshDisplay();
};

}  // namespace ck
