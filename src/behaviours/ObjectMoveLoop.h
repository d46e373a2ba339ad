#pragma once

#include "casualkit/behaviours/ObjectMoveBase.h"
#include "casualkit/engine/tween/Ease.h"
#include "casualkit/engine/tween/Tween.h"

namespace ck {

/// A back-and-forth loop between where the object first runs and `moveDistance` from there, at the
/// x speed in force, eased by `transitionType`; each leg lasts its distance over the x speed. The
/// loop runs whether or not a game is on, for as long as the component is enabled.
///
/// A leg that would start with an x speed of zero or less cannot have a duration: the loop logs an
/// error naming the object and holds the object where it is until the speed is positive again.
class ObjectMoveLoop : public ObjectMoveBase {
public:
    // Designer fields: documented in Describe (ObjectMoveLoop.cpp).
    Vec3 moveDistance{0};
    Ease transitionType = Ease::Linear;
    bool isPong = false;
    Vec3 startPos{0};
    Vec3 endPos{0};

    static void Describe(TypeBuilder<ObjectMoveLoop>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void StartLoop();
    Routine LoopCR();

    RoutineId m_loop = 0;
    Tween m_leg;
};

}  // namespace ck
