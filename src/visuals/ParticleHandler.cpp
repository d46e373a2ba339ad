#include "visuals/ParticleHandler.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/TypeBuilder.h"

namespace ck {

void ParticleHandler::Initialize(float time, const Vec3& newScale) {
    GetTransform().SetLocalScale(newScale);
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
