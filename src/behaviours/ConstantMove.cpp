/*
 * Moves an object by `speed` each frame while `canMove` is on. The game-start signal is connected
 * only while the component is enabled, and its handler copies `canMoveOnStart` into `canMove`,
 * which the tick then reads. A game that starts while the component is disabled therefore leaves
 * `canMove` as it was.
 */
#include "casualkit/behaviours/ConstantMove.h"

#include "casualkit/engine/core/Time.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/level/LevelManager.h"

namespace ck {

void ConstantMove::OnEnable() {
    m_gameStart = LevelManager::OnGameStart.Connect(this, &ConstantMove::OnGameStart);
}

void ConstantMove::OnDisable() {
    m_gameStart.Release();
}

void ConstantMove::OnTick() {
    if (!canMove) {
        return;
    }
    Transform& transform = GetTransform();
    // Scaled by the frame time, so the pace doesn't depend on the frame rate: a speed of 2 over a
    // 0.5 s frame moves 1 unit.
    transform.SetPosition(transform.Position() + speed * Time::Delta());
}

void ConstantMove::ForceToPosition(Transform& newPosition) {
    // The height is read once, here: the slide doesn't follow `newPosition` if that moves later.
    tween::MoveY(GetTransform(), newPosition.Position().y, forceTweenTime);
}

void ConstantMove::Describe(TypeBuilder<ConstantMove>& type) {
    type.Doc("Drifts the object at a constant speed every frame once a game has started.");
    type.Field("speed", &ConstantMove::speed).Unit("units/s").Doc("World units per second per axis.");
    type.Field("canMoveOnStart", &ConstantMove::canMoveOnStart)
        .Doc("Starts drifting when a game starts. Default on.");
    type.Field("forceTweenTime", &ConstantMove::forceTweenTime)
        .Unit("s")
        .Min(0)
        .Doc("Seconds ForceToPosition takes. Default 3.");
    type.Field("canMove", &ConstantMove::canMove).Doc("Drifting now. Default off until a game starts.");
    type.Operation("SetCanMove", &ConstantMove::SetCanMove);
    type.Operation("ForceToPosition", &ConstantMove::ForceToPosition,
                   "Slides the object's height to that of the given object over forceTweenTime seconds.");
}

}  // namespace ck
