#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/core/ScopedConnection.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"

namespace ck {

/// Drifts the object at a constant speed every frame once a game has started (clouds, a rising
/// sea). It ignores the game's end; SetCanMove stops and starts it.
class ConstantMove : public Component {
public:
    // Designer fields: documented in Describe (ConstantMove.cpp).
    Vec3 speed{0};
    bool canMoveOnStart = true;
    float forceTweenTime = 3;
    bool canMove = false;

    void SetCanMove(bool newCanMove) { canMove = newCanMove; }
    /// Slides the object's world Y to that of `newPosition` over `forceTweenTime` seconds.
    void ForceToPosition(Transform& newPosition);

    static void Describe(TypeBuilder<ConstantMove>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;

private:
    void OnGameStart() { canMove = canMoveOnStart; }

    ScopedConnection m_gameStart;  // while enabled
};

}  // namespace ck
