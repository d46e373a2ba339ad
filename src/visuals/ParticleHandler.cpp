/*
 * Applies a scale to its object and turns a lifetime into immediate, delayed or no removal.
 */
#include "casualkit/visuals/ParticleHandler.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/scene/Engine.h"
#include "casualkit/engine/scene/SceneObject.h"

namespace ck {

void ParticleHandler::Initialize(float time, const Vec3& newScale) {
    GetTransform().SetLocalScale(newScale);
    // A negative time such as -1 matches neither branch, so no removal is scheduled.
    if (time == 0) {
        GetEngine().Destroy(GetObject());
    } else if (time > 0) {
        GetEngine().Destroy(GetObject(), time);
    }
}

void ParticleHandler::Describe(TypeBuilder<ParticleHandler>& type) {
    type.Doc("Scales an effect object and schedules its removal.");
}

}  // namespace ck
