/*
 * Keeps a single isOn flag and draws it as two tweens, one for the knob's place and one for the
 * track's colour. SetState and ToggleState both write the flag first and then call RefreshDisplay,
 * which works from the flag alone. Only ToggleState goes on to raise OnToggleInt, so a listener
 * can call SetState without setting off another report.
 */
#include "casualkit/behaviours/Toggler.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/engine/ui/Image.h"
#include "casualkit/engine/ui/UiRect.h"

namespace ck {

namespace {
// Shared by both tweens, so the knob and the colour arrive together.
constexpr float kSlideSeconds = 0.5f;
}  // namespace

void Toggler::SetState(int newState) {
    if (newState == 1 || newState == 0) {
        isOn = newState == 1;
    }
    RefreshDisplay();
}

void Toggler::ToggleState() {
    isOn = !isOn;
    RefreshDisplay();
    // Raised last: listeners find isOn already flipped and the tweens already started.
    OnToggleInt.Raise(IsOnAsInt());
}

void Toggler::RefreshDisplay() {
    // Real time: the settings popup sets the time scale to 0 while it is open.
    UiRect* rest = isOn ? onPosition.Get() : offPosition.Get();
    // The slide needs both the knob and the rest for the current state; without either the knob
    // stays put, while the track below still changes colour. Only the rest's x is used, and y goes
    // to 0.
    if (UiRect* pip = togglePip.Get(); pip != nullptr && rest != nullptr) {
        tween::AnchorPos(*pip, Vec2(rest->anchoredPosition.x, 0), kSlideSeconds).SetRealTime();
    }
    if (Image* track = toggleBg.Get()) {
        tween::Color(*track, isOn ? onColor : offColor, kSlideSeconds).SetRealTime();
    }
}

void Toggler::Describe(TypeBuilder<Toggler>& type) {
    type.Doc("An on/off switch: a knob that slides between two rests on a coloured track.");
    type.Field("togglePip", &Toggler::togglePip).Doc("The knob. Optional.");
    type.Field("toggleBg", &Toggler::toggleBg).Doc("The track, coloured onColor or offColor. Optional.");
    type.Field("offPosition", &Toggler::offPosition)
        .Doc("Where the knob rests when off (its horizontal anchored position is used). Optional.");
    type.Field("onPosition", &Toggler::onPosition).Doc("Where the knob rests when on. Optional.");
    type.Field("onColor", &Toggler::onColor).AsColor().Doc("Track colour when on. Default opaque green.");
    type.Field("offColor", &Toggler::offColor).AsColor().Doc("Track colour when off. Default opaque red.");
    type.Field("isOn", &Toggler::isOn).Doc("The state. Default on.");
    type.Operation("SetState", &Toggler::SetState);
    type.Operation("ToggleState", &Toggler::ToggleState);
}

}  // namespace ck
