#pragma once

#include "casualkit/behaviours/ObjectMoveBase.h"
#include "casualkit/behaviours/RotationType.h"
#include "casualkit/behaviours/SpinAngles.h"
#include "casualkit/engine/tween/Tween.h"

#include <string>

namespace ck {

/// Spins, re-orients or turns its object. The speed in force of the base is the spin rate, degrees
/// per second per axis. In Constant mode every physics tick adds rate x step to the angles, from the
/// object's creation on and whether or not a game runs; Random mode turns to a new random orientation
/// every `rotateTime` seconds from the game's start; Trigger mode turns only when asked.
/// At most one turn runs at a time (a new one replaces it), and each of the two chains (rate draws,
/// random turns) runs once: starting it again replaces the running one.
class ObjectRotation : public ObjectMoveBase {
public:
    // Designer fields: documented in Describe (ObjectRotation.cpp).
    bool useLocal = false;
    RotationType rotateMode = RotationType::Random;
    float rotateTriggerTweenTime = 1;
    Vec3 minRotationRate{0};
    Vec3 maxRotationRate{0};
    bool randomizeRate = false;
    bool loopRandomRate = false;
    float randomRateInterval = 1;
    float rotateTime = 0.5f;
    bool loopRandomRotation = true;
    Vec3 maxRandomRotation{0};
    Vec3 minRandomRotation{0};

    /// The local Euler angles with `useLocal`, else the world ones, degrees.
    Vec3 CurrentRotation() const;

    /// Activates, then by mode: Constant sets or draws the spin rate, Random starts the turns.
    void OnGameStart() override;
    /// Draws the spin rate per axis from [minRotationRate, maxRotationRate]; with `loopRandomRate`
    /// draws again every `randomRateInterval` seconds.
    void RandomizeRotationRate();
    /// Turns to a random orientation from [minRandomRotation, maxRandomRotation] over `rotateTime`;
    /// with `loopRandomRotation` the next turn starts as this one ends.
    void DoRandomRotate();
    /// Sets the angles at once.
    void AdjustRotation(const Vec3& newRotation);
    /// Turns to the angles over `duration` seconds, eased in and out (sine); 0 or less sets them at
    /// once.
    void AdjustRotation(const Vec3& newRotation, float duration);
    /// Turns by the vector "x y z" added to the local angles, over `rotateTriggerTweenTime`.
    void IncrementRotation(const std::string& newRotation);
    /// Turns to the angles "x y z" over `rotateTriggerTweenTime`.
    void AdjustRotationTween(const std::string& newRotation);

    static void Describe(TypeBuilder<ObjectRotation>& type);

protected:
    void OnPhysicsTick() override;

private:
    Routine RandomRateCR();
    Routine RandomRotateCR();
    void TurnToRandom();

    RoutineId m_rateChain = 0;
    RoutineId m_turnChain = 0;
    Tween m_turn;
    SpinAngles m_spin;
};

}  // namespace ck
