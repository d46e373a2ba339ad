#pragma once

#include "casualkit/behaviours/ObjectMoveBase.h"
#include "casualkit/behaviours/SpeedIncrementTriggerType.h"

#include <string>

namespace ck {

/// Straight motion: during a game, every physics tick moves the object by the speed in force times
/// the step (the object is placed, not pushed by physics). Setting the speed can turn the object to
/// face along it, and the speed can rise by itself once per game, after some time or by level.
class ObjectMovement : public ObjectMoveBase {
public:
    // Designer fields: documented in Describe (ObjectMovement.cpp).
    bool changeDirectionOnSpeedChange = true;
    Vec3 speedIncrement{0};
    SpeedIncrementTriggerType incrementTrigger = SpeedIncrementTriggerType::None;
    float incrementTriggerVal = -1;
    Vec3 currPos{0};
    // This mover's own gate; the base's gate (the stun's) is not read here.
    bool canMove = true;

    using ObjectMoveBase::AdjustMoveSpeed;
    /// As the base; then, with `changeDirectionOnSpeedChange`, the object turns to look along the
    /// new speed.
    void AdjustMoveSpeed(const Vec3& newMoveSpeed) override;
    /// `floatOptions` holds two numbers separated by a space; the x speed becomes one of them, each
    /// with even chance. Anything else is an error and changes nothing.
    void RandomX(const std::string& floatOptions);
    void SetCanMove(bool newCanMove) { canMove = newCanMove; }
    /// Closes this mover's gate `delay` seconds from now.
    void DelayedStop(float delay);

    /// Activates, then starts the increment `incrementTrigger` asks for.
    void OnGameStart() override;

    static void Describe(TypeBuilder<ObjectMovement>& type);

protected:
    void OnPhysicsTick() override;

private:
    Routine IncrementCR();
    Routine DelayedStopCR(float delay);

    RoutineId m_increment = 0;
};

}  // namespace ck
