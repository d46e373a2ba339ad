/*
 * Shows a how-to-play panel and hides the overlay again after a delay. Other code reaches the
 * component through Instance, which searches the scene once and remembers the result. Taps are
 * listened to only while the component is enabled. Hiding runs as a routine on the component, so
 * its object must still be active when the hiding is requested.
 */
#include "casualkit/level/InstructionsController.h"

#include "casualkit/control/PlayerController.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

namespace ck {

InstructionsController* InstructionsController::Instance() {
    if (InstructionsController* cached = m_instance.Get()) {
        return cached;
    }
    Engine* engine = Engine::Current();
    InstructionsController* found =
        engine != nullptr ? engine->FindFirstOfType<InstructionsController>() : nullptr;
    // A miss is not remembered, so each call without such a component, or without a running
    // engine, searches and logs again.
    if (found == nullptr) {
        Log::Error("NULL INSTRUCT");
        return nullptr;
    }
    m_instance = found;
    return found;
}

void InstructionsController::OnEnable() {
    m_tap = PlayerController::OnTap.Connect(this, &InstructionsController::OnTap);
}

void InstructionsController::OnDisable() {
    m_tap.Release();
}

void InstructionsController::ShowInstructions() {
    if (SceneObject* panel = display.Get()) {
        panel->SetActive(true);
    }
}

void InstructionsController::HideInstructions(float delay) {
    // With willHide off the call does nothing, even when it is wired as an operation. The delay is
    // the caller's; hideTime is not read here.
    if (willHide && GetObject().ActiveInHierarchy()) {
        StartRoutine(HideCR(delay));
    }
}

Routine InstructionsController::HideCR(float delay) {
    co_await WaitForSeconds{delay};
    // The actions run while the object is still active. What is then switched off is this
    // component's own object, not the display panel.
    onHide.Invoke();
    GetObject().SetActive(false);
}

void InstructionsController::Describe(TypeBuilder<InstructionsController>& type) {
    type.Doc("A how-to-play overlay shown as the main menu leaves and hidden after the first tap.");
    type.Field("display", &InstructionsController::display)
        .Doc("The panel ShowInstructions switches on; it may start hidden. Optional.");
    type.Field("willHide", &InstructionsController::willHide)
        .Doc("A tap hides this component's own object. Default on.");
    type.Field("hideTime", &InstructionsController::hideTime)
        .Unit("s")
        .Min(0)
        .Doc("Seconds between the tap and the hiding. Default 3.");
    type.Field("onHide", &InstructionsController::onHide).Doc("Run as the overlay hides.");
    type.Operation("ShowInstructions", &InstructionsController::ShowInstructions);
    type.Operation("HideInstructions", &InstructionsController::HideInstructions);
}

}  // namespace ck
