/*
 * Drives a set of animation players from a trigger volume. Entering and leaving both go through
 * PlayAll, each with its own state name, and react only to colliders with the tag in kRevealerTag.
 * Creation is a separate step that matters only under a SceneStartEvent: it disables that event
 * and may swap the zone's material.
 */
#include "casualkit/behaviours/SetReveal.h"

#include "casualkit/core/SceneStartEvent.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/render/Material.h"
#include "casualkit/engine/render/MeshRenderer.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {
namespace {
constexpr const char* kRevealerTag = "Player";
}  // namespace

void SetReveal::OnCreate() {
    // The own object counts as one of the parents, as the engine's parent look-up has it.
    SceneStartEvent* startEvent = GetObject().GetComponentInParent<SceneStartEvent>(/*includeInactive=*/true);
    // Having no SceneStartEvent above is a normal case, so it ends quietly and the mesh keeps its
    // own material.
    if (startEvent == nullptr) {
        return;
    }
    // The event is switched off before the mesh and material are looked at, so this happens even
    // when either of them is unset.
    startEvent->SetEnabled(false);
    if (MeshRenderer* mesh = meshRender.Get(); mesh != nullptr && revealerMat != nullptr) {
        mesh->SetSharedMaterial(revealerMat);
    }
}

void SetReveal::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(kRevealerTag)) {
        PlayAll(animToUse);
    }
}

void SetReveal::OnTriggerExit(Collider& other) {
    // Only the exit state is tested for being empty; the enter state is passed on as it is.
    if (other.CompareTag(kRevealerTag) && !exitAnim.empty()) {
        PlayAll(exitAnim);
    }
}

void SetReveal::PlayAll(const std::string& state) const {
    for (const Ref<AnimationPlayer>& entry : toReveal) {
        // Entries whose player is unset or gone are skipped, and the rest still play.
        if (AnimationPlayer* player = entry.Get()) {
            player->Play(state);
        }
    }
}

void SetReveal::Describe(TypeBuilder<SetReveal>& type) {
    type.Doc("Plays reveal animations while the player stands in its trigger volume.");
    type.Field("toReveal", &SetReveal::toReveal).Doc("The animation players the zone drives.");
    type.Field("meshRender", &SetReveal::meshRender)
        .Doc("The zone's mesh; given revealerMat when the zone sits under a SceneStartEvent.");
    type.Field("revealerMat", &SetReveal::revealerMat)
        .Doc("Material for meshRender under a SceneStartEvent.");
    type.Field("animToUse", &SetReveal::animToUse)
        .Doc("State played on each player when the \"Player\" enters.");
    type.Field("exitAnim", &SetReveal::exitAnim)
        .Doc("State played on each when the \"Player\" leaves; empty plays nothing.");
}

}  // namespace ck
