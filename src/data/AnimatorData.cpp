#include "casualkit/data/AnimatorData.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void AnimatorData::Describe(TypeBuilder<AnimatorData>& type) {
    type.Doc("Alternative animation states under one id.");
    type.Field("animId", &AnimatorData::animId).Doc("The key callers use.");
    type.Field("animClipToPlay", &AnimatorData::animClipToPlay).Doc("States, one picked at random.");
    type.Field("animEvent", &AnimatorData::animEvent);
}

}  // namespace ck
