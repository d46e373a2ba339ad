/*
 * Joins the cheat manager's class-wide toggle event while enabled and runs one of two wired action
 * lists by the value it carries. A flip made while the component is disabled is missed and not
 * replayed on enabling.
 */
#include "casualkit/core/CheatManagerListener.h"

#include "casualkit/core/CheatManager.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void CheatManagerListener::OnEnable() {
    // Kept in the member so that OnDisable can release it.
    m_eventToggle = CheatManager::onDoEventToggle.Connect(this, &CheatManagerListener::OnDoEventToggle);
}

void CheatManagerListener::OnDisable() {
    m_eventToggle.Release();
}

void CheatManagerListener::OnDoEventToggle(bool isOn) {
    if (isOn) {
        onToggleTrue.Invoke();
    } else {
        onToggleFalse.Invoke();
    }
}

void CheatManagerListener::Describe(TypeBuilder<CheatManagerListener>& type) {
    type.Doc("Runs designer-wired actions when the cheat manager's event toggle flips.");
    type.Field("onToggleTrue", &CheatManagerListener::onToggleTrue)
        .Doc("Run when the event toggle turns on.");
    type.Field("onToggleFalse", &CheatManagerListener::onToggleFalse)
        .Doc("Run when the event toggle turns off.");
}

}  // namespace ck
