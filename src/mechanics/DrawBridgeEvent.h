#pragma once

#include "casualkit/engine/core/Math.h"
#include "casualkit/engine/data/ActionList.h"
#include "casualkit/engine/data/TypeBuilderFwd.h"

namespace ck {

/// One angle event of a DrawBridge: onReachedRot runs when a turn aims at requiredRot.
struct DrawBridgeEvent {
    // Designer fields: documented in Describe (DrawBridgeEvent.cpp).
    Vec3 requiredRot{0};
    ActionList<> onReachedRot;

    /// Raises onReachedRot when `currRot` equals requiredRot (squared distance below 1e-10).
    void DoEvent(const Vec3& currRot);

    static void Describe(TypeBuilder<DrawBridgeEvent>& type);
};

}  // namespace ck
