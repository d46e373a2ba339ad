/*
 * Swaps an intact model for its separate pieces and sets off an explosion among them.
 * PhysicsDestruct does the whole swap and can be called directly or through the delayed start.
 * childObjs drives every step on the pieces and is emptied once they are loose, so the list
 * describes pieces that have not been released yet.
 */
#include "casualkit/mechanics/Destructor.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/render/ParticleSystem.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/mechanics/Explosion.h"
#include "casualkit/platform/Log.h"

namespace ck {
namespace {

// Loose pieces go to their own layer, so that the collision matrix can keep them off the player.
constexpr int kPiecesLayer = 8;

}  // namespace

// Toggles simulation on the listed pieces without activating them or touching their layer or
// constraints. Pieces without a RigidBody are passed over.
void Destructor::EnablePhysics(bool isEnabled) {
    for (const Ref<Collider>& piece : childObjs) {
        if (const Collider* collider = piece.Get()) {
            if (auto* body = collider->GetComponent<RigidBody>()) {
                body->isKinematic = !isEnabled;
            }
        }
    }
}

void Destructor::StartDelayedDestruct() {
    // A delay of 0 still goes through the routine; a negative one starts nothing, leaving
    // PhysicsDestruct as the way to break the object.
    if (destructDelay >= 0) {
        StartRoutine(DelayedDestructCR());
    }
}

Routine Destructor::DelayedDestructCR() {
    co_await WaitForSeconds{destructDelay};
    PhysicsDestruct();
}

void Destructor::PhysicsDestruct() {
    if (SceneObject* model = mainObj.Get()) {
        model->SetActive(false);
    }
    // A separate pass, so that every piece is active before the first one is made dynamic.
    for (const Ref<Collider>& piece : childObjs) {
        if (const Collider* collider = piece.Get()) {
            collider->GetObject().SetActive(true);
        }
    }
    for (const Ref<Collider>& piece : childObjs) {
        if (const Collider* collider = piece.Get()) {
            collider->GetObject().SetLayer(kPiecesLayer);
            if (auto* body = collider->GetComponent<RigidBody>()) {
                // Kinematic bodies do not respond to forces, so this has to happen before the
                // explosion at the end.
                body->isKinematic = false;
                body->constraints = RigidBodyConstraints::None;
            }
        }
    }
    if (ParticleSystem* effect = particle.Get()) {
        effect->Play();
    }
    // The pieces are on their own from here: EnablePhysics no longer reaches them, and a repeated
    // call has none to release.
    childObjs.clear();
    Explosion* explosion = exploder.Get();
    if (explosion == nullptr) {
        Log::Error("Destructor on {0}: exploder is not set; the pieces fall without a push",
                   GetObject().Path());
        return;
    }
    // Fired last, when the model is hidden and the pieces are active, dynamic and unconstrained,
    // so that the push can move them.
    explosion->Explode();
}

// Drops entries that no longer resolve to a collider. The loops above skip such entries
// themselves, so calling this first is optional.
void Destructor::RemoveNullFromList() {
    std::erase_if(childObjs, [](const Ref<Collider>& entry) { return entry.Get() == nullptr; });
}

void Destructor::Describe(TypeBuilder<Destructor>& type) {
    type.Doc("Breaks an intact object into loose pieces and fires its explosion.");
    type.Field("mainObj", &Destructor::mainObj).Doc("The intact model, hidden on destruction.");
    type.Field("exploder", &Destructor::exploder).Doc("Explosion fired on destruction (required).");
    type.Field("particle", &Destructor::particle).Doc("Effect played on destruction; optional.");
    type.Field("childObjs", &Destructor::childObjs)
        .Doc("The pieces: made active, put on layer 8, made dynamic and unconstrained on destruction.");
    type.Field("destructDelay", &Destructor::destructDelay)
        .Unit("s")
        .Doc("Delay of StartDelayedDestruct; negative switches it off. Default 2.");
    type.Operation("EnablePhysics", &Destructor::EnablePhysics);
    type.Operation("StartDelayedDestruct", &Destructor::StartDelayedDestruct);
    type.Operation("PhysicsDestruct", &Destructor::PhysicsDestruct);
    type.Operation("RemoveNullFromList", &Destructor::RemoveNullFromList);
}

}  // namespace ck
