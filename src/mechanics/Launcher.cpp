/*
 * Reacts to colliders entering the trigger: filters them by tag, pushes the attached body and runs
 * onLaunch. The direction comes from the collider's own object rather than the launcher, so
 * turning the launcher does not change the push.
 */
#include "casualkit/mechanics/Launcher.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"

namespace ck {

void Launcher::OnTriggerEnter(Collider& other) {
    // An untagged collider would match every list through the empty substring: it is never launched.
    const std::string& tag = other.GetObject().Tag();
    // With "Player Ball" the tag Ball passes, and so would Play, since a match may be part of a
    // word.
    if (tag.empty() || targetTags.find(tag) == std::string::npos) {
        return;
    }
    const Vec3 f = ignoreOverlappedDirection ? Vec3(1) : other.GetTransform().Forward();
    if (RigidBody* body = other.AttachedRigidBody()) {
        // Facing (0, 0, 1) with launchForce (5, 8) gives (0, 8, 5). f.y is unused, so a body
        // facing partly up or down gets less horizontal force.
        body->AddForce({f.x * launchForce.x, launchForce.y, f.z * launchForce.x}, launchType);
    }
    onLaunch.Invoke();
}

void Launcher::Describe(TypeBuilder<Launcher>& type) {
    type.Doc("A trigger launching the bodies of chosen tags along their facing and upwards.");
    type.Field("targetTags", &Launcher::targetTags)
        .Doc("Tags launched: a tag counts when it occurs in this text (\"Player Ball\").");
    type.Field("launchForce", &Launcher::launchForce)
        .Doc("x: horizontal, along the body's facing; y: vertical.");
    type.Field("launchType", &Launcher::launchType).Doc("Force mode of the launch. Default Force.");
    type.Field("ignoreOverlappedDirection", &Launcher::ignoreOverlappedDirection)
        .Doc("Launch along (1, 1, 1) instead of the body's facing. Default false.");
    type.Field("onLaunch", &Launcher::onLaunch).Doc("Run after each launch.");
}

}  // namespace ck
