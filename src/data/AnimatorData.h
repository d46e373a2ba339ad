#pragma once

#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

#include <string>
#include <vector>

namespace ck {

/// One entry of the animator wrapper's list: an id callers use and the alternative states one of
/// which plays, with an optional event list.
class AnimatorData {
public:
    // Designer fields: documented in Describe (AnimatorData.cpp).
    std::string animId;
    std::vector<std::string> animClipToPlay;
    ActionList<> animEvent;

    const std::string& AnimId() const { return animId; }
    const std::vector<std::string>& AnimClip() const { return animClipToPlay; }
    /// Invokes `animEvent`.
    void TriggerAnimEvent() const { animEvent.Invoke(); }

    static void Describe(TypeBuilder<AnimatorData>& type);
};

}  // namespace ck
