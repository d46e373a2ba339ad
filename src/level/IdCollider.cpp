/*
 * Turns physics contacts and trigger overlaps into id events for a target. The four callbacks all
 * lead to Handle, which reads the id from the other object's IdHolder, runs the enter or exit
 * actions and, on entering, asks the optional checker whether the id is wanted. Nothing is counted
 * here: a delivery counts only if onIdEnter is wired to the checker's CheckObject.
 */
#include "casualkit/level/IdCollider.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/Collision.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/level/IdCheckerController.h"
#include "casualkit/level/IdHolder.h"

namespace ck {

void IdCollider::OnContactEnter(const Collision& collision) {
    // A collision can come without an object, and then there is no id to report.
    if (collision.object != nullptr) {
        Handle(*collision.object, true);
    }
}

void IdCollider::OnContactExit(const Collision& collision) {
    if (collision.object != nullptr) {
        Handle(*collision.object, false);
    }
}

void IdCollider::OnTriggerEnter(Collider& other) {
    Handle(other.GetObject(), true);
}

void IdCollider::OnTriggerExit(Collider& other) {
    Handle(other.GetObject(), false);
}

void IdCollider::Handle(SceneObject& other, bool entering) {
    const IdHolder* holder = other.GetComponent<IdHolder>();
    // While inactive, departures are dropped as well as arrivals, and destroyAfterEvent has no
    // effect either.
    if (holder == nullptr || !isActive) {
        return;
    }
    // Copied: a reaction may destroy the holder.
    const std::string id = holder->ObjectId();
    if (entering) {
        onIdEnter.Invoke(id);
        // Runs after onIdEnter, so a CheckObject wired there has been called by now. The verdict
        // depends on the id alone: an id that has already been delivered often enough is still a
        // correct one.
        if (const IdCheckerController* checker = controller.Get()) {
            if (checker->IsGoodItem(id)) {
                onCorrectCollide.Invoke();
            } else {
                onWrongCollide.Invoke();
            }
        }
    } else {
        onIdExit.Invoke(id);
    }
    // Comes last so that the reactions run before the destruction is requested. It applies to both
    // directions, so with this set an object is normally gone on arrival.
    if (destroyAfterEvent) {
        GetEngine().Destroy(other);
    }
}

void IdCollider::Describe(TypeBuilder<IdCollider>& type) {
    type.Doc("Reports the ids of the objects that touch this target.");
    type.Field("controller", &IdCollider::controller)
        .Doc(
            "The referee that tells wanted ids from unwanted ones; optional (without it neither "
            "onCorrectCollide "
            "nor onWrongCollide runs).");
    type.Field("onIdEnter", &IdCollider::onIdEnter)
        .Doc(
            "Run with the object's id when it starts touching the target (wire "
            "IdCheckerController.CheckObject).");
    type.Field("onIdExit", &IdCollider::onIdExit)
        .Doc("Run with the object's id when it stops touching the target.");
    type.Field("onCorrectCollide", &IdCollider::onCorrectCollide).Doc("Run when a wanted object arrives.");
    type.Field("onWrongCollide", &IdCollider::onWrongCollide).Doc("Run when an unwanted object arrives.");
    type.Field("destroyAfterEvent", &IdCollider::destroyAfterEvent)
        .Doc("Destroy the object after its arrival or departure has been handled.");
    type.Field("isActive", &IdCollider::isActive).Doc("The target reports objects. Default true.");
    type.Operation("SetActive", &IdCollider::SetActive);
}

}  // namespace ck
