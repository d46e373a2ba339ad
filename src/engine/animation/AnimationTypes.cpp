/*
 * Registers the animation description, as file format and as asset class, and the player component
 * in one type registry.
 */
#include "casualkit/engine/animation/AnimationTypes.h"

#include "casualkit/engine/animation/AnimationDescription.h"
#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void RegisterAnimationTypes(TypeRegistry& registry) {
    using P = AnimationParameterType;
    registry.Enum<P>("AnimationParameterType", {{"float", P::Float}, {"int", P::Int}, {"bool", P::Bool}});
    registry.FileFormat<AnimationDescription>(
        "animation",
        "An animation description, assets/anim/NAME.anim.json: the states an AnimationPlayer plays.");
    // The extension alone would fit any JSON file; the longer suffix lets the game folder's check
    // recognise an animation by name.
    registry.FileAsset<AnimationDescription>(AssetKind::Animation, "AnimationDescription", {".json"})
        .suffixes = {".anim.json"};
    registry.Add<AnimationPlayer>();
}

}  // namespace ck
