#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/physics/PhysicsTypes.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

class Collider;
class RigidBody;

/// Pushes a designer-chosen list of bodies away from this object: a radial explosion with falloff, or
/// a directed push and spin.
///
/// For each collider of `affectedColliders` with a rigid body, in list order:
///
/// | step | what happens                                                                           |
/// |------|----------------------------------------------------------------------------------------|
/// | 1    | the body's RigidBodyUtility (if any) hears AppliedForce                                |
/// | 2    | multiplier = the utility's incomingExplodeMultiplier, or (1, 1) without one or with     |
/// |      | ignoreExplodeMultiplier                                                                |
/// | 3    | gravity on for the body                                                                |
/// | 4    | falloff: explosion force x × m.x at this object, radius explosiveRadius, upward y × m.y  |
/// |      | directed: n = unit vector from this object to the body (world positions); force         |
/// |      | (x × m.x × n.x, y × m.y × n.y, 0) and torque explosiveTorque × n in the body's axes;     |
/// |      | a body at this object's very position has no direction and is not pushed               |
/// | 5    | onExplode                                                                              |
///
/// After the list, onExplode once more. Missing colliders and colliders without a body are skipped.
class Explosion : public Component {
public:
    // Designer fields: documented in Describe (Explosion.cpp).
    Vec2 explosiveForce{0};
    Vec3 explosiveTorque{0};
    float explosiveRadius = 0;
    ForceMode explodeType = ForceMode::Impulse;
    bool ignoreExplodeMultiplier = false;
    bool useFalloff = false;
    int damageVal = 1;
    ActionList<> onExplode;
    Vec2 explosiveMultiplier{1, 1};
    std::vector<Ref<Collider>> affectedColliders;

    void Explode();
    /// `targetObj` takes damageVal damage when it has a damageable component.
    void DealDamage(SceneObject* targetObj);
    /// For code: wired operations take no 2D vector.
    void ChangeExplosionForce(const Vec2& newExplodeForce) { explosiveForce = newExplodeForce; }
    /// Drops destroyed entries from affectedColliders.
    void RemoveNullFromList();

    static void Describe(TypeBuilder<Explosion>& type);

private:
    void Push(RigidBody& body);
};

}  // namespace ck
