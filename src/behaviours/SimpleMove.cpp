/*
 * Runs a timed slide along world Z, holding it in moveSeq so that a later call can stop it.
 */
#include "casualkit/behaviours/SimpleMove.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"

namespace ck {
namespace {
constexpr float kSlideSeconds = 2;
}  // namespace

void SimpleMove::MoveZByDelta(float delta) {
    // Ended before the position is read: a slide from 3 by 5, interrupted at 4 by another 5, ends
    // at 9, not 13.
    moveSeq.Kill();
    Transform& transform = GetTransform();
    moveSeq = tween::NewSequence();
    moveSeq.Append(tween::MoveZ(transform, transform.Position().z + delta, kSlideSeconds));
}

void SimpleMove::Describe(TypeBuilder<SimpleMove>& type) {
    type.Doc("Slides the object along world Z on designer-wired calls, one slide at a time.");
    type.Operation("MoveZByDelta", &SimpleMove::MoveZByDelta);
    type.Operation("StopMove", &SimpleMove::StopMove);
}

}  // namespace ck
