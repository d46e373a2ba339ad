/*
 * Overwrites the velocity of a rigid body on contact, so its incoming speed and direction have no
 * influence on the result.
 */
#include "casualkit/mechanics/Deflector.h"

#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/physics/Collision.h"
#include "casualkit/engine/physics/RigidBody.h"

namespace ck {

void Deflector::OnContactEnter(const Collision& collision) {
    if (collision.rigidBody == nullptr) {
        return;
    }
    // With the default limits y falls in 50 to 100 and z in -100 to -50, so bodies go upward and
    // toward negative z, while x may take either sign.
    collision.rigidBody->SetVelocity(MathUtility::RandomizeVector(minDeflectForce, maxDeflectForce));
    collision.rigidBody->useGravity = true;
}

void Deflector::Describe(TypeBuilder<Deflector>& type) {
    type.Doc("Replaces the velocity of every body hitting it with a random one and turns its gravity on.");
    type.Field("minDeflectForce", &Deflector::minDeflectForce)
        .Unit("m/s")
        .Doc("Lowest new velocity per axis. Default (-50, 50, -100).");
    type.Field("maxDeflectForce", &Deflector::maxDeflectForce)
        .Unit("m/s")
        .Doc("Highest new velocity per axis. Default (50, 100, -50).");
}

}  // namespace ck
