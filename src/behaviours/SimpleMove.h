#pragma once

#include "casualkit/engine/data/TypeBuilderFwd.h"
#include "casualkit/engine/scene/Component.h"
#include "casualkit/engine/tween/TweenSequence.h"

namespace ck {

/// Designer-wired forward and back slides along world Z (a door, a platform), one at a time: a new
/// slide replaces the one under way.
class SimpleMove : public Component {
public:
    /// The slide under way; inactive when none.
    TweenSequence moveSeq;

    /// Slides the object's world Z by `delta` over 2 seconds, from where it is now.
    void MoveZByDelta(float delta);
    /// Stops the slide under way where it is.
    void StopMove() { moveSeq.Kill(); }

    static void Describe(TypeBuilder<SimpleMove>& type);
};

}  // namespace ck
