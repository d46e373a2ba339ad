/*
 * Turns each accepted enter into an entry in `stayed` and a routine of its own, while an exit
 * removes an entry. When its wait ends, a routine looks the collider up in that list and runs
 * through the rows only if it is there.
 */
#include "casualkit/behaviours/ObjectCollideStay.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/scene/SceneObject.h"

#include <algorithm>

namespace ck {

bool ObjectCollideStay::AnyRowMatches(const Collider& other) const {
    const std::string& tag = other.GetObject().Tag();
    return std::ranges::any_of(onStayReached,
                               [&tag](const CollisionTrigger& row) { return row.Matches(tag); });
}

void ObjectCollideStay::OnTriggerEnter(Collider& other) {
    if (!AnyRowMatches(other)) {
        return;
    }
    stayed.emplace_back(other);
    StartRoutine(StayCR(Ref<Collider>(other)));
}

void ObjectCollideStay::OnTriggerExit(Collider& other) {
    if (!AnyRowMatches(other)) {
        return;
    }
    const auto found = std::ranges::find(stayed, Ref<Collider>(other));
    if (found != stayed.end()) {
        // One entry goes per exit, so a collider entered twice and left once still counts as
        // inside.
        stayed.erase(found);
    }
}

Routine ObjectCollideStay::StayCR(Ref<Collider> other) {
    co_await WaitForSeconds{kStayTime};
    Collider* collider = other.Get();
    // Entered at 0 s, left at 1 s and back at 1.5 s to stay: the wait ending at 2 s finds the
    // second entry and fires, and the wait from the second enter fires again at 3.5 s.
    if (collider == nullptr || std::ranges::find(stayed, other) == stayed.end()) {
        co_return;
    }
    // The rows may destroy the collider; the tag and the object are read once, before the first.
    const std::string tag = collider->GetObject().Tag();
    const Ref<SceneObject> object(collider->GetObject());
    for (const CollisionTrigger& row : onStayReached) {
        row.DoTrigger(tag, object.Get());
    }
}

void ObjectCollideStay::Describe(TypeBuilder<ObjectCollideStay>& type) {
    type.Doc("Fires its rows for a collider still inside this trigger volume 2 seconds after it entered.");
    type.Field("onStayReached", &ObjectCollideStay::onStayReached)
        .Doc("Rows fired, in order, with the collider's object when it has stayed 2 seconds.");
    type.Field("stayed", &ObjectCollideStay::stayed)
        .Doc("Colliders now inside whose tag some row carries (one entry per enter not yet left).");
}

}  // namespace ck
