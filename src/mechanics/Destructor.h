#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

#include <vector>

namespace ck {

class Collider;
class Explosion;
class ParticleSystem;

/// Breaks an intact object into loose pieces: hides the intact model, frees the pieces (active, on
/// the pieces layer 8, dynamic, unconstrained), plays the effect and fires the exploder. The piece
/// list is empty afterwards, so a second destruction only hides, plays and explodes again. Without an
/// exploder the pieces still fall loose and the error names the object.
class Destructor : public Component {
public:
    // Designer fields: documented in Describe (Destructor.cpp).
    Ref<SceneObject> mainObj;
    Ref<Explosion> exploder;
    Ref<ParticleSystem> particle;
    std::vector<Ref<Collider>> childObjs;
    float destructDelay = 2;

    /// Every piece with a body becomes dynamic (true) or kinematic (false).
    void EnablePhysics(bool isEnabled);
    /// PhysicsDestruct destructDelay game seconds later; nothing while destructDelay is negative.
    void StartDelayedDestruct();
    void PhysicsDestruct();
    /// Drops destroyed entries from childObjs.
    void RemoveNullFromList();

    static void Describe(TypeBuilder<Destructor>& type);

private:
    Routine DelayedDestructCR();
};

}  // namespace ck
