#include "casualkit/behaviours/CopyObjectRotation.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/SceneObject.h"
#include "casualkit/engine/scene/Transform.h"
#include "casualkit/engine/tween/Tweens.h"
#include "casualkit/platform/Log.h"

namespace ck {

namespace {
constexpr float kTurnSeconds = 0.1f;
}  // namespace

void CopyObjectRotation::OnStart() {
    if (targetObject.Get() == nullptr) {
        Log::Error("CopyObjectRotation: targetObject of {0} is not set", Name());
    }
}

void CopyObjectRotation::OnPhysicsTick() {
    const SceneObject* target = targetObject.Get();
    if (target == nullptr) {
        return;
    }
    // A fresh turn each tick, from wherever the earlier ones have got to: a tween reads its start
    // on its first update, so a turn replaced every tick would never move.
    tween::Rotate(GetObject().GetTransform(), target->GetTransform().EulerAngles(), kTurnSeconds);
}

void CopyObjectRotation::Describe(TypeBuilder<CopyObjectRotation>& type) {
    type.Doc("Turns to follow another object's world rotation, a tenth of a second behind.");
    type.Field("targetObject", &CopyObjectRotation::targetObject)
        .Doc("The object whose rotation is followed. Not set is an error; the object then keeps still.");
}

}  // namespace ck
