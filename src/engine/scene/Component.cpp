/*
 * Implements what a component does through its object and engine: lookups, switching on and off,
 * and owning timed routines. SetEnabled records the flag and leaves the hooks and tick lists to
 * Engine::Switch. Routines live in the engine's scheduler, while m_routines keeps the ids so they
 * can be stopped with their owner. ComponentAccess turns event phases into calls of the protected
 * hooks.
 */
#include "casualkit/engine/scene/Component.h"

#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/platform/Log.h"

#include <algorithm>

namespace ck {

// Reaches the engine through m_object, so the object must outlive its components; Engine::Release
// clears them first for this reason. A component never attached to an object has nothing to stop.
Component::~Component() {
    if (m_object != nullptr && !m_routines.empty()) {
        for (RoutineId id : m_routines) {
            m_object->GetEngine().Routines().Stop(id);
        }
    }
}

Transform& Component::GetTransform() const {
    return m_object->GetTransform();
}
Engine& Component::GetEngine() const {
    return m_object->GetEngine();
}
const std::string& Component::Name() const {
    return m_object->Name();
}
bool Component::CompareTag(std::string_view tag) const {
    return m_object->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    if (!m_created) {
        return;  // the object has not been active yet; its awakening looks at the flag
    }
    // On an inactive object only the flag changes, and Engine::Awaken switches the component on
    // later. Disabling needs no such test, since Switch returns at once when the component isn't
    // live.
    if (enabled && m_object->ActiveInHierarchy() && !m_destroyQueued) {
        GetEngine().Switch(*this, true);
    } else if (!enabled) {
        GetEngine().Switch(*this, false);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // An object or component queued for destruction counts as inactive too, although it still
    // exists until the end of the frame.
    if (!m_object->ActiveInHierarchy() || m_destroyQueued || m_object->IsDestroyQueued()) {
        Log::Warning("Routine couldn't be started because the object '{0}' is inactive", Name());
        return 0;
    }
    // Register the id before the routine runs: it may stop itself (or the object) right away.
    RoutineScheduler& scheduler = GetEngine().Routines();
    const RoutineId id = scheduler.Start(Id(), std::move(routine));
    // The routine has already run to its first wait here, so it may be over; only one still
    // running is recorded.
    if (id != 0 && scheduler.IsRunning(id)) {
        m_routines.push_back(id);
        // Engine::Deactivate stops the ids in m_routines, and this one was not listed yet during
        // those first steps, so it has to be stopped here.
        if (!m_object->ActiveInHierarchy()) {
            scheduler.Stop(id);  // its first steps deactivated the object
        }
    }
    return id;
}

void Component::StopRoutine(RoutineId id) {
    // Ids this component doesn't own are ignored, so it can't stop another component's routine.
    if (id != 0 && std::find(m_routines.begin(), m_routines.end(), id) != m_routines.end()) {
        GetEngine().Routines().Stop(id);
    }
}

void Component::StopAllRoutines() {
    GetEngine().StopRoutinesOf(*this);
}

// Doesn't look at the enabled flag, so a disabled component gets the call as well.
void ComponentAccess::NotifyContact(Component& component, ContactPhase phase, const Collision& collision) {
    switch (phase) {
        case ContactPhase::Enter:
            component.OnContactEnter(collision);
            break;
        case ContactPhase::Stay:
            component.OnContactStay(collision);
            break;
        case ContactPhase::Exit:
            component.OnContactExit(collision);
            break;
    }
}

void ComponentAccess::NotifyTrigger(Component& component, ContactPhase phase, Collider& other) {
    switch (phase) {
        case ContactPhase::Enter:
            component.OnTriggerEnter(other);
            break;
        case ContactPhase::Stay:
            component.OnTriggerStay(other);
            break;
        case ContactPhase::Exit:
            component.OnTriggerExit(other);
            break;
    }
}

void ComponentAccess::NotifyPointer(Component& component, PointerPhase phase, const PointerEvent& event) {
    switch (phase) {
        case PointerPhase::Down:
            component.OnPointerDown(event);
            break;
        case PointerPhase::Drag:
            component.OnPointerDrag(event);
            break;
        case PointerPhase::Up:
            component.OnPointerUp(event);
            break;
    }
}

}  // namespace ck
