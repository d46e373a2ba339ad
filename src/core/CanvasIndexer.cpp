/*
 * Moves a wrapping index through a list of animation states and plays the state it lands on. The
 * index moves even when no animation player is set.
 */
#include "casualkit/core/CanvasIndexer.h"

#include "casualkit/engine/animation/AnimationPlayer.h"
#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void CanvasIndexer::TransitionScene(bool forward) {
    // Cast before subtracting, so an empty list gives -1 instead of an unsigned wrap-around.
    const int last = static_cast<int>(sceneTransitions.size()) - 1;
    currIndex += forward ? 1 : -1;
    // With three states last is 2: forward from 2 makes 3, which becomes 0, and back from 0 makes
    // -1, which becomes 2.
    if (currIndex < 0) {
        currIndex = last;
    } else if (currIndex > last) {
        currIndex = 0;
    }
    // Without states there is nothing to index: the index stays in range for the next list.
    if (last < 0) {
        currIndex = 0;
        return;
    }
    if (AnimationPlayer* player = anim.Get()) {
        player->Play(sceneTransitions[static_cast<std::size_t>(currIndex)]);
    }
}

void CanvasIndexer::Describe(TypeBuilder<CanvasIndexer>& type) {
    type.Doc("Steps through a screen's transitions, wrapping at both ends, playing one state per index.");
    type.Field("anim", &CanvasIndexer::anim).Doc("Plays the transitions. Optional.");
    type.Field("sceneTransitions", &CanvasIndexer::sceneTransitions)
        .Doc("The animation state of each index.");
    type.Field("currIndex", &CanvasIndexer::currIndex).Doc("The current index. Default 0.");
    type.Operation("TransitionScene", &CanvasIndexer::TransitionScene);
}

}  // namespace ck
