/*
 * Flips a list of objects on a random timer, or forces them all to one state. Both paths end in
 * Toggle, which switches the objects first and then raises the events. `m_toggle` holds the one
 * running timer and is 0 when there is none. Delayed forcing runs in routines of its own, which
 * `m_toggle` doesn't track.
 */
#include "casualkit/behaviours/ObjectActiveToggler.h"

#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

namespace ck {

// Counts entries only: a list of unset references passes, and Toggle then skips each of them.
bool ObjectActiveToggler::CheckList() const {
    if (objectsToToggle.empty()) {
        Log::Error("ObjectActiveToggler: objectsToToggle of {0} is empty", Name());
        return false;
    }
    return true;
}

void ObjectActiveToggler::StartToggleTimer() {
    if (!CheckList()) {
        return;
    }
    // One timer at a time: a second start would leave the first running with no way to stop it.
    StopRoutine(m_toggle);
    m_toggle = StartRoutine(ToggleCR());
}

Routine ObjectActiveToggler::ToggleCR() {
    // `loopRandomizer` is read after the toggle, so a started timer flips at least once, and
    // clearing the flag during a wait still lets that wait's flip happen.
    do {
        co_await WaitForSeconds{Random::Range(minRandomTimeToToggle, maxRandomTimeToToggle)};
        Toggle(std::nullopt);
    } while (loopRandomizer);
    m_toggle = 0;
}

void ObjectActiveToggler::ForceToggle(bool newToggle) {
    if (!CheckList()) {
        return;
    }
    StopRoutine(m_toggle);
    // Cleared before the toggle, so that no ended timer's id stays behind if the restart below is
    // skipped.
    m_toggle = 0;
    Toggle(newToggle);
    // The toggle may have switched this component's own object off, which ends its routines.
    if (IsActiveAndEnabled()) {
        m_toggle = StartRoutine(ToggleCR());
    }
}

void ObjectActiveToggler::DelayForceOn(float delay) {
    // The id isn't kept: StartToggleTimer and ForceToggle don't cancel this wait, and several
    // calls each force the list on in their own time.
    StartRoutine(DelayForceOnCR(delay));
}

Routine ObjectActiveToggler::DelayForceOnCR(float delay) {
    co_await WaitForSeconds{delay};
    ForceToggle(true);
}

void ObjectActiveToggler::Toggle(std::optional<bool> forced) {
    // Checked again because the list may have been emptied during a timer's wait, and front()
    // below needs an entry.
    if (!CheckList()) {
        return;
    }
    for (const Ref<SceneObject>& entry : objectsToToggle) {
        if (SceneObject* object = entry.Get()) {
            // Each object flips from its own state, so a mixed list stays mixed: on, off becomes
            // off, on. An object under an inactive parent counts as off and is therefore set on.
            object->SetActive(forced.value_or(!object->ActiveInHierarchy()));
        }
    }
    onToggledObjects.Invoke();
    const SceneObject* first = objectsToToggle.front().Get();
    // The state is read back, not assumed: a first object that is unset, or still held inactive by
    // its parent, raises onToggledOff even after a forced on.
    if (first != nullptr && first->ActiveInHierarchy()) {
        onToggledOn.Invoke();
    } else {
        onToggledOff.Invoke();
    }
}

void ObjectActiveToggler::Describe(TypeBuilder<ObjectActiveToggler>& type) {
    type.Doc("Switches objects on and off after random waits, or to a forced state on demand.");
    type.Field("objectsToToggle", &ObjectActiveToggler::objectsToToggle)
        .Doc(
            "The objects switched; the first one decides between onToggledOn and onToggledOff. Must not be "
            "empty.");
    type.Field("minRandomTimeToToggle", &ObjectActiveToggler::minRandomTimeToToggle)
        .Unit("s")
        .Doc("Shortest random wait before a toggle. Default 2.");
    type.Field("maxRandomTimeToToggle", &ObjectActiveToggler::maxRandomTimeToToggle)
        .Unit("s")
        .Doc("Longest random wait before a toggle (both ends included). Default 5.");
    type.Field("loopRandomizer", &ObjectActiveToggler::loopRandomizer)
        .Doc("Keeps toggling after each wait, with a new random wait each time. Default on.");
    type.Field("randomizeTimeOnceOnly", &ObjectActiveToggler::randomizeTimeOnceOnly)
        .Doc("Kept for older levels; it has no effect.");
    type.Field("onToggledObjects", &ObjectActiveToggler::onToggledObjects).Doc("Raised after every toggle.");
    type.Field("onToggledOff", &ObjectActiveToggler::onToggledOff)
        .Doc("Raised after a toggle that left the first object inactive.");
    type.Field("onToggledOn", &ObjectActiveToggler::onToggledOn)
        .Doc("Raised after a toggle that left the first object active.");
    type.Operation("StartToggleTimer", &ObjectActiveToggler::StartToggleTimer);
    type.Operation("ForceToggle", &ObjectActiveToggler::ForceToggle);
    type.Operation("DelayForceOn", &ObjectActiveToggler::DelayForceOn);
}

}  // namespace ck
