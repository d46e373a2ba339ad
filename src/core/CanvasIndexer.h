#pragma once

#include "casualkit/engine/core/Ref.h"
#include "casualkit/engine/scene/Component.h"

#include <string>
#include <vector>

namespace ck {

class AnimationPlayer;
template <class T>
class TypeBuilder;

/// Steps through a screen's transitions (tutorial pages, menu panels): each step moves the index one
/// forward or back, wrapping at both ends, and plays the animation state of the new index.
class CanvasIndexer : public Component {
public:
    // Designer fields: documented in Describe (CanvasIndexer.cpp).
    Ref<AnimationPlayer> anim;
    std::vector<std::string> sceneTransitions;
    int currIndex = 0;

    /// One step forward (true) or back (false), wrapping: back from 0 gives the last index, forward
    /// from the last gives 0. Plays the state of the new index when `anim` is set.
    void TransitionScene(bool forward);

    static void Describe(TypeBuilder<CanvasIndexer>& type);
};

}  // namespace ck
