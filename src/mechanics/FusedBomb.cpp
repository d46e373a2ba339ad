/*
 * Runs one timed sequence: wait for the fuse, fire the explosion, show the effect, then schedule
 * the bomb's own removal. It starts from OnStart when activateOnStart is set, or from a call to
 * StartFuse.
 */
#include "casualkit/mechanics/FusedBomb.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/mechanics/Explosion.h"

namespace ck {
namespace {

constexpr float kRemoveDelay = 0.3f;

}  // namespace

void FusedBomb::OnStart() {
    if (activateOnStart) {
        StartFuse();
    }
}

void FusedBomb::StartFuse() {
    StartRoutine(FuseCR());
}

Routine FusedBomb::FuseCR() {
    co_await WaitForSeconds{fuseTime};
    // Both references are looked up after the wait, since either object may be gone by then; a
    // missing one skips its step, and the bomb is removed all the same.
    if (Explosion* explosion = explode.Get()) {
        explosion->Explode();
    }
    if (SceneObject* effect = explodeVfx.Get()) {
        effect->SetActive(true);
    }
    GetEngine().Destroy(GetObject(), kRemoveDelay);
}

void FusedBomb::Describe(TypeBuilder<FusedBomb>& type) {
    type.Doc("A bomb that explodes after a fuse and removes itself 0.3 s later.");
    type.Field("fuseTime", &FusedBomb::fuseTime)
        .Unit("s")
        .Doc("Seconds from the fuse to the blast. Default 3.");
    type.Field("activateOnStart", &FusedBomb::activateOnStart)
        .Doc("Start the fuse when the bomb first becomes active. Default true.");
    type.Field("explodeVfx", &FusedBomb::explodeVfx).Doc("Object made active at the blast.");
    type.Field("explode", &FusedBomb::explode).Doc("Explosion fired at the blast.");
    type.Operation("StartFuse", &FusedBomb::StartFuse);
}

}  // namespace ck
