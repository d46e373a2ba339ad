/*
 * Casts a ray on each physics tick and runs the actions of the first row matching the hit object's
 * tag. The direction is worked out once at creation, and the start follows the object. canTrigger
 * gates the whole cycle: a matching hit closes it, and it opens again when the cooldown routine
 * finishes or when enabling finds that routine no longer running.
 */
#include "casualkit/ai/RaycastHandler.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/Physics.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"

#include <algorithm>

namespace ck {

// Fills two forms of the same ray: raycastDir in world axes for the cast, raycastEnd in the
// object's own axes. For Left with a range of 10, the end is (-10, 0, 0). Turning the object later
// does not turn the cast, and a later range change does not move raycastEnd.
void RaycastHandler::OnCreate() {
    const Transform& transform = GetTransform();
    switch (rayDirection) {
        case RayDirection::Forward:
            raycastDir = transform.Forward();
            raycastEnd = {0, 0, raycastRange};
            break;
        case RayDirection::Back:
            raycastDir = -transform.Forward();
            raycastEnd = {0, 0, -raycastRange};
            break;
        case RayDirection::Left:
            raycastDir = -transform.Right();
            raycastEnd = {-raycastRange, 0, 0};
            break;
        case RayDirection::Right:
            raycastDir = transform.Right();
            raycastEnd = {raycastRange, 0, 0};
            break;
        case RayDirection::Up:
            raycastDir = transform.Up();
            raycastEnd = {0, raycastRange, 0};
            break;
        case RayDirection::Down:
            raycastDir = -transform.Up();
            raycastEnd = {0, -raycastRange, 0};
            break;
    }
}

void RaycastHandler::OnPhysicsTick() {
    if (!canTrigger) {
        return;
    }
    const std::optional<RaycastHit> hit =
        Physics::Raycast(GetTransform().Position() + offset, raycastDir, raycastRange);
    if (!hit) {
        return;
    }
    const SceneObject& object = hit->collider->GetObject();
    const auto row = std::find_if(events.begin(), events.end(),
                                  [&object](const IdEvents& entry) { return object.CompareTag(entry.id); });
    if (row == events.end()) {
        return;
    }
    // Closed before the actions run, so they already see CanTrigger() as false.
    canTrigger = false;
    row->ExecuteEvent();
    m_cooldown = StartRoutine(CooldownCR());
}

// A cooldown routine that was stopped never reaches its last line, and canTrigger would stay false
// for good. A cooldown still running is left to finish. The id is not cleared after a normal
// finish, in which case this just sets canTrigger to true again.
void RaycastHandler::OnEnable() {
    if (m_cooldown != 0 && !GetEngine().Routines().IsRunning(m_cooldown)) {
        m_cooldown = 0;
        canTrigger = true;
    }
}

Routine RaycastHandler::CooldownCR() {
    co_await WaitForSeconds{triggerCooldown};
    canTrigger = true;
}

void RaycastHandler::Describe(TypeBuilder<RaycastHandler>& type) {
    type.Doc("A feeler ray that runs tag-specific actions when something crosses it, with a cooldown.");
    type.Field("raycastRange", &RaycastHandler::raycastRange).Min(0).Doc("Length of the ray. Default 10.");
    type.Field("offset", &RaycastHandler::offset)
        .Doc("Added to the object's position, in world axes, to give the ray's start.");
    type.Field("triggerCooldown", &RaycastHandler::triggerCooldown)
        .Unit("s")
        .Min(0)
        .Doc("Seconds the ray rests after a row's actions ran.");
    type.Field("rayDirection", &RaycastHandler::rayDirection)
        .Doc("The object's axis the ray follows, as it was when the component was made. Default Forward.");
    type.Field("events", &RaycastHandler::events)
        .Doc("Rows of a tag and its actions; the first row whose id equals the hit object's tag runs.");
}

}  // namespace ck
