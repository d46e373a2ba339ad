#pragma once

#include "casualkit/behaviours/IMovementSpeed.h"
#include "casualkit/behaviours/ObjectTool.h"
#include "casualkit/engine/core/Math.h"

#include <string>

namespace ck {

/// The base of the movers: a normal and an alternative speed, bounds for increments, and the speed in
/// force (CurrMoveSpeed), which starts as `moveSpeed` and which other behaviours change through
/// IMovementSpeed. Stops with the game unless `disableMoveOnEnd` is off.
class ObjectMoveBase : public ObjectTool, public IMovementSpeed {
public:
    // Designer fields: documented in Describe (ObjectMoveBase.cpp).
    Vec3 moveSpeed{0};
    Vec3 altSpeed{0};
    Vec3 minMoveSpeed{0};
    Vec3 maxMoveSpeed{0};
    bool disableMoveOnEnd = true;
    bool forceAltSpeed = false;
    Vec3 currMoveSpeed{0};

    /// The speed in force, units per second.
    const Vec3& CurrMoveSpeed() const { return currMoveSpeed; }
    /// The general movement gate: false during a stun (TempDisableMovement).
    bool CanMove() const { return canMove; }

    /// Sets the speed in force, without bounds; the text form reads "x y z".
    void AdjustMoveSpeed(const std::string& newMoveSpeed) override;
    void AdjustMoveSpeed(const Vec3& newMoveSpeed) override;
    /// Adds `delta` to the speed in force; then, when `maxMoveSpeed` is not zero, each component at or
    /// above its maximum becomes the maximum, else one at or below its minimum becomes the minimum
    /// (so bounds that cross give the maximum).
    void IncrementMoveSpeed(const Vec3& delta) override;
    /// IncrementMoveSpeed of the vector in the text "x y z".
    virtual void IncrementMoveSpeed(const std::string& delta);
    /// The speed in force becomes `altSpeed`.
    virtual void UseAltSpeed();
    /// The speed in force becomes `altSpeed` when `forceAltSpeed`, else `moveSpeed`.
    virtual void ResetMoveSpeed();
    /// Sets `forceAltSpeed` and resets the speed accordingly.
    void SetUseAltSpeed(bool newUseAlt);
    /// Slides the object's world X to `forcedPosition` over a tenth of a second.
    void ForcePosition(float forcedPosition);
    /// Stops the object: the speed becomes zero at once and the movement gate is closed for
    /// `duration` seconds. The speed stays zero afterwards until it is set or reset again.
    void TempDisableMovement(float duration);

    /// Stops with the game only when `disableMoveOnEnd`.
    void OnGameEnd(bool isWin) override;

    static void Describe(TypeBuilder<ObjectMoveBase>& type);

protected:
    void OnCreate() override { currMoveSpeed = moveSpeed; }

    bool canMove = true;

private:
    Routine StunCR(float duration);

    RoutineId m_stun = 0;
};

}  // namespace ck
