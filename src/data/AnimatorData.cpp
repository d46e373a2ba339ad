/*
 * Describes an animator entry, which ties one id to several animation states and an event list.
 */
#include "casualkit/data/AnimatorData.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void AnimatorData::Describe(TypeBuilder<AnimatorData>& type) {
    type.Doc("Alternative animation states under one id.");
    // An ordinary field, not the inherited record id, since this class does not derive from
    // BaseData.
    type.Field("animId", &AnimatorData::animId).Doc("The key callers use.");
    type.Field("animClipToPlay", &AnimatorData::animClipToPlay)
        .Doc("Names of the animation states to pick from, one at random.");
    type.Field("animEvent", &AnimatorData::animEvent).Doc("Run by TriggerAnimEvent; may be empty.");
}

}  // namespace ck
