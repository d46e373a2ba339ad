/*
 * Pushes the bodies behind a list of colliders and, on separate request, damages one object.
 * Explode walks the list and hands each body to Push, which settles the multiplier, turns gravity
 * on and applies either the radial blast or the directed push. onExplode runs inside Push, while
 * explosiveMultiplier still holds that body's value, and once more when the list is done.
 * DealDamage is independent: Explode does not call it.
 */
#include "casualkit/mechanics/Explosion.h"

#include "casualkit/combat/IDamageable.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/mechanics/RigidBodyUtility.h"

#include <algorithm>

namespace ck {

void Explosion::Explode() {
    // The list may change under the reactions (a listener destroying a piece): walk a copy.
    const std::vector<Ref<Collider>> targets = affectedColliders;
    for (const Ref<Collider>& target : targets) {
        // Resolved only when its turn comes, so a piece destroyed by an earlier reaction is
        // skipped. Two colliders sharing one body push it twice.
        const Collider* collider = target.Get();
        RigidBody* body = collider != nullptr ? collider->AttachedRigidBody() : nullptr;
        if (body != nullptr) {
            Push(*body);
        }
    }
    // Runs even when nothing was pushed: three bodies give four runs, an empty list one.
    onExplode.Invoke();
}

void Explosion::Push(RigidBody& body) {
    RigidBodyUtility* utility = body.GetComponent<RigidBodyUtility>();
    if (utility != nullptr) {
        utility->AppliedForce();
    }
    // Read after AppliedForce, so anything that call changes in the utility counts for this push.
    // Being a field, it can be read by onExplode listeners until the reset at the end.
    explosiveMultiplier =
        utility != nullptr && !ignoreExplodeMultiplier ? utility->IncomingExplodeMultiplier() : Vec2(1, 1);
    body.useGravity = true;
    const Vec3 centre = GetTransform().Position();
    if (useFalloff) {
        body.AddExplosionForce(explosiveForce.x * explosiveMultiplier.x, centre, explosiveRadius,
                               explosiveForce.y * explosiveMultiplier.y, explodeType);
    } else {
        // World positions: the body and the explosion need not share a parent.
        const Vec3 offset = body.GetTransform().Position() - centre;
        const float distance = glm::length(offset);
        // Dividing by a zero distance would give no valid direction. Such a body still has its
        // gravity turned on and still raises onExplode.
        if (distance > 0) {
            const Vec3 n = offset / distance;
            // An offset of (3, 4, 0) has length 5 and n = (0.6, 0.8, 0); with explosiveForce (10,
            // 20) and multiplier (1, 1) the force is (6, 16, 0). Z stays 0, so the directed force
            // has no part along world Z.
            body.AddForce({explosiveForce.x * explosiveMultiplier.x * n.x,
                           explosiveForce.y * explosiveMultiplier.y * n.y, 0},
                          explodeType);
            // The spin uses ForceMode::Force whatever explodeType says, and the multiplier does
            // not scale it.
            body.AddRelativeTorque(explosiveTorque * n, ForceMode::Force);
        }
    }
    onExplode.Invoke();
    explosiveMultiplier = Vec2(1, 1);
}

void Explosion::DealDamage(SceneObject* targetObj) {
    if (targetObj == nullptr) {
        return;
    }
    if (auto* damageable = targetObj->GetComponent<IDamageable>()) {
        damageable->TakeDamage(static_cast<float>(damageVal));
    }
}

void Explosion::RemoveNullFromList() {
    std::erase_if(affectedColliders, [](const Ref<Collider>& entry) { return entry.Get() == nullptr; });
}

void Explosion::Describe(TypeBuilder<Explosion>& type) {
    type.Doc("Pushes a chosen list of bodies away from this object: a radial blast or a directed push.");
    type.Field("explosiveForce", &Explosion::explosiveForce)
        .Doc("x: the force; y: the upward modifier (falloff) or the vertical force (directed).");
    type.Field("explosiveTorque", &Explosion::explosiveTorque)
        .Doc("Spin of the directed push, scaled per axis by the direction, in the body's own axes.");
    type.Field("explosiveRadius", &Explosion::explosiveRadius)
        .Unit("m")
        .Doc("Radius of the falloff blast; bodies beyond it are not pushed.");
    type.Field("explodeType", &Explosion::explodeType).Doc("Force mode of the push. Default Impulse.");
    type.Field("ignoreExplodeMultiplier", &Explosion::ignoreExplodeMultiplier)
        .Doc("Ignore the incomingExplodeMultiplier of the bodies' RigidBodyUtility. Default false.");
    type.Field("useFalloff", &Explosion::useFalloff)
        .Doc("Radial blast with falloff (true) or directed push (false). Default false.");
    type.Field("damageVal", &Explosion::damageVal).Doc("Damage dealt by DealDamage. Default 1.");
    type.Field("onExplode", &Explosion::onExplode).Doc("Run for every body pushed and once after the list.");
    type.Field("explosiveMultiplier", &Explosion::explosiveMultiplier)
        .Doc("Multiplier of the body being pushed; (1, 1) between pushes.");
    type.Field("affectedColliders", &Explosion::affectedColliders)
        .Doc("The colliders whose bodies are pushed.");
    type.Operation("Explode", &Explosion::Explode);
    type.Operation("DealDamage", &Explosion::DealDamage);
    type.Operation("RemoveNullFromList", &Explosion::RemoveNullFromList);
}

}  // namespace ck
