/*
 * Compares an aimed rotation with the one the event waits for and runs its actions on a match; all
 * three axes count, and since no memory is kept, the same aim raises the event again.
 */
#include "casualkit/mechanics/DrawBridgeEvent.h"

#include "casualkit/engine/data/TypeBuilder.h"

namespace ck {

void DrawBridgeEvent::DoEvent(const Vec3& currRot) {
    if (math::Equal(currRot, requiredRot)) {
        onReachedRot.Invoke();
    }
}

void DrawBridgeEvent::Describe(TypeBuilder<DrawBridgeEvent>& type) {
    type.Doc("An angle event of a drawbridge.");
    type.Field("requiredRot", &DrawBridgeEvent::requiredRot)
        .Unit("degrees")
        .Doc("Euler angles, in [0, 360), a turn must aim at to raise the event.");
    type.Field("onReachedRot", &DrawBridgeEvent::onReachedRot).Doc("Raised when a turn aims at requiredRot.");
}

}  // namespace ck
