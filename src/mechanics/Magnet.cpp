/*
 * Pulls the colliders inside a trigger towards the object's position. Enter and exit events
 * maintain a shared list of collider and body pairs, and the frame tick walks that list to apply
 * the force.
 */
#include "casualkit/mechanics/Magnet.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collider.h"
#include "casualkit/engine/physics/RigidBody.h"
#include "casualkit/engine/scene/Transform.h"

#include <algorithm>

namespace ck {

void Magnet::OnTriggerEnter(Collider& other) {
    if (!targetName.empty() && other.Name().find(targetName) == std::string::npos) {
        return;
    }
    // The list is keyed by collider, not by body: a repeated enter event adds nothing, but a body
    // with two colliders inside is held twice and pushed twice per frame.
    const bool inside = std::any_of(m_bodies.begin(), m_bodies.end(),
                                    [&](const Held& held) { return held.collider == &other; });
    if (!inside) {
        m_bodies.push_back({Ref<Collider>(other), Ref<RigidBody>(other.AttachedRigidBody())});
    }
}

void Magnet::OnTriggerExit(Collider& other) {
    // Leaving is matched by identity alone, so changing targetName meanwhile cannot leave a
    // collider stuck in the list.
    std::erase_if(m_bodies, [&](const Held& held) { return held.collider == &other; });
}

void Magnet::OnTick() {
    const Vec3 centre = GetTransform().Position();
    const float step = Time::Delta();
    for (const Held& held : m_bodies) {
        const Collider* collider = held.collider.Get();
        RigidBody* body = held.body.Get();
        if (collider == nullptr || body == nullptr) {
            continue;
        }
        const Vec3 d = centre - collider->GetTransform().Position();
        // The offset is not normalised: at 2 m along x, force 500 and a 0.02 s step, the x push is
        // 2 × 500 × 0.02 = 20.
        body->AddForce(d * force * step, forceType);
    }
}

void Magnet::Describe(TypeBuilder<Magnet>& type) {
    type.Doc(
        "A trigger field pulling the bodies inside it towards this object, harder the farther they are.");
    type.Field("targetName", &Magnet::targetName)
        .Doc("Pulled colliders' names contain this text; empty pulls every collider.");
    type.Field("force", &Magnet::force)
        .Doc("Strength per axis, per metre of distance. Default (500, 500, 500).");
    type.Field("forceType", &Magnet::forceType).Doc("Force mode of the pull. Default Acceleration.");
}

}  // namespace ck
