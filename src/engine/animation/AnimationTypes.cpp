#include "casualkit/engine/animation/AnimationTypes.h"

#include "casualkit/engine/animation/AnimationDescription.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.FileAsset<AnimationDescription>(AssetKind::Animation, "AnimationDescription", {".json"});
    registry.Add<AnimationPlayer>();
}

}  // namespace ck
