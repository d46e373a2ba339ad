/*
 * Carries an object in a straight line by adding currMoveSpeed times the step to its world
 * position in each physics tick, while the game is active and canMove is on. The speed comes from
 * the base class; this code changes it by setting it, by a random pick for x, or by an automatic
 * increment at game start. That increment is applied at once from the level index, or later by a
 * routine whose id is kept in m_increment. DelayedStop closes the canMove gate and leaves the
 * speed as it was.
 */
#include "casualkit/behaviours/ObjectMovement.h"

#include "casualkit/behaviours/NumberPair.h"
#include "casualkit/core/MathUtility.h"
#include "casualkit/engine/core/Random.h"
#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/level/LevelManager.h"
#include "casualkit/platform/Log.h"

namespace ck {

void ObjectMovement::AdjustMoveSpeed(const Vec3& newMoveSpeed) {
    ObjectMoveBase::AdjustMoveSpeed(newMoveSpeed);
    // The facing is worked out from the argument, not read back from currMoveSpeed.
    if (changeDirectionOnSpeedChange) {
        GetTransform().SetLocalEulerAngles(MathUtility::MakeDirectionFromMove(newMoveSpeed));
    }
}

void ObjectMovement::RandomX(const std::string& floatOptions) {
    const std::optional<Vec2> options = ReadNumberPair(floatOptions);
    if (!options) {
        Log::Error("ObjectMovement: RandomX on {0} needs two numbers separated by a space, got \"{1}\"",
                   Name(), floatOptions);
        return;
    }
    // A draw of 0 takes the first number, anything else the second, so "-3 3" gives an x speed of
    // -3 or 3. The speed is written directly, not through AdjustMoveSpeed, so the object does not
    // turn to face along it.
    currMoveSpeed.x = Random::Range(0, 2) == 0 ? options->x : options->y;
}

// The routine's id is not kept here, so each call runs its own wait, and reopening the gate in the
// meantime does not call off a pending stop.
void ObjectMovement::DelayedStop(float delay) {
    StartRoutine(DelayedStopCR(delay));
}

Routine ObjectMovement::DelayedStopCR(float delay) {
    co_await WaitForSeconds{delay};
    canMove = false;
}

void ObjectMovement::OnGameStart() {
    ObjectMoveBase::OnGameStart();
    switch (incrementTrigger) {
        case SpeedIncrementTriggerType::Time:
            // One increment per game: a game started again before the wait is over waits afresh.
            StopRoutine(m_increment);
            m_increment = StartRoutine(IncrementCR());
            break;
        case SpeedIncrementTriggerType::Level:
            // The first level (index 0) is one increment slower, the second is as designed.
            if (const LevelManager* levels = LevelManager::Instance()) {
                // With a speedIncrement of 2 on z, level index 0 adds -2, index 1 adds 0 and index
                // 3 adds 4. Without a LevelManager nothing is added.
                IncrementMoveSpeed(speedIncrement * static_cast<float>(levels->CurrLevelIdInt() - 1));
            }
            break;
        case SpeedIncrementTriggerType::None:
        case SpeedIncrementTriggerType::TriggerCount:
            break;
    }
}

Routine ObjectMovement::IncrementCR() {
    co_await WaitForSeconds{incrementTriggerVal};
    // The wait is over, so the id is cleared; otherwise the next game start would hand StopRoutine
    // the id of a routine that has already done its work.
    m_increment = 0;
    IncrementMoveSpeed(speedIncrement);
}

void ObjectMovement::OnPhysicsTick() {
    if (!isGameActive || !canMove) {
        return;
    }
    Transform& transform = GetTransform();
    // Starts from the transform's position, not from the last currPos, so a move made by other
    // code between ticks is kept. At 5 units/s and a step of 0.02 s the object advances 0.1 units.
    currPos = transform.Position() + currMoveSpeed * Time::Delta();
    transform.SetPosition(currPos);
}

void ObjectMovement::Describe(TypeBuilder<ObjectMovement>& type) {
    type.Base<ObjectMoveBase>();
    type.Doc("Moves the object in a straight line at the speed in force while a game runs.");
    type.Field("changeDirectionOnSpeedChange", &ObjectMovement::changeDirectionOnSpeedChange)
        .Doc("Setting the speed turns the object to face along it. Default on.");
    type.Field("speedIncrement", &ObjectMovement::speedIncrement)
        .Unit("units/s")
        .Doc("What the automatic increment adds to the speed (bounded like any increment).");
    type.Field("incrementTrigger", &ObjectMovement::incrementTrigger)
        .Doc(
            "What raises the speed by itself: None; Time (once, incrementTriggerVal seconds after the game "
            "starts); Level (once at the start, by speedIncrement times the level index less one, so the "
            "first level is one increment slower and the second as set); TriggerCount (nothing by "
            "itself). Default None.");
    type.Field("incrementTriggerVal", &ObjectMovement::incrementTriggerVal)
        .Unit("s")
        .Doc("For Time: seconds after the game starts. Default -1.");
    type.Field("currPos", &ObjectMovement::currPos).Doc("Where the last physics tick placed the object.");
    type.Field("canMove", &ObjectMovement::canMove)
        .Doc("This mover's own gate: off holds the object still. Default on.");
    type.Operation("RandomX", &ObjectMovement::RandomX,
                   "The x speed becomes one of two numbers \"a b\", each with even chance.");
    type.Operation("SetCanMove", &ObjectMovement::SetCanMove);
    type.Operation("DelayedStop", &ObjectMovement::DelayedStop);
}

}  // namespace ck
