#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/core/Routine.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

class RigidBody;

/// Scores one point when its physics object is flung fast enough or tipped over during a game (a
/// pin knocked down by a ball). When that point reaches the level's first requirement, the game is
/// won `winDelay` seconds later.
class ScoreOnVelocity : public Component {
public:
    // Designer fields: documented in Describe (ScoreOnVelocity.cpp).
    float velocityTrigger = 50;
    float angleTipVal = 10;
    float winDelay = 1;
    Ref<RigidBody> rb;
    bool hasTriggered = false;
    bool hasGameStarted = false;
    Vec3 startRotation{0};

    /// Whether the body, at `speed` m/s and `roll` degrees, scores now.
    bool ShouldScore(float speed, float roll) const;

    static void Describe(TypeBuilder<ScoreOnVelocity>& type);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsTick() override;

private:
    void OnGameStart();
    Routine WinCR();

    ScopedConnection m_gameStart;  // while enabled
};

}  // namespace ck
